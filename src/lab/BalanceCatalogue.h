#pragma once
// BalanceCatalogue: the prices the lab turns into fights needed — every data asset under
// "Scriptables/" whose fields hold a whole-number "_price" (a car of the catalogue) or a list
// of whole numbers "_prices" / "_stepPrices" (upgrade steps, one price each), named by the
// asset's file and, for steps, the step's number. Read from the content folder in use; an
// asset that cannot be read is skipped.

#include "lab/BalanceStats.h"

#include <vector>

namespace Crashmoor {

struct BalanceCatalogue {
    static std::vector<BalancePrice> Prices();
};

} // namespace Crashmoor
