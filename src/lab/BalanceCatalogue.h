#pragma once
// BalanceCatalogue: the hangar's prices, which the lab turns into fights needed, read through
// the hangar's own code so that the lab prices what a player pays. The menu scene is built
// in a world of its own, from an in-memory fresh lab save (the store in use is left empty
// and in memory afterwards: the lab's parent process keeps no save): its HangarWindow gives
// the catalogue in display order (each car, its price, the league number from which it can
// be bought) and its upgrade windows the parameters with their number of steps; each step's
// price is UpgradeSteps::StepCost of the car's CarSettings, as the upgrade window computes it.
// Cars are named by their shown name (CarSettings' car name). Nothing found: no prices.

#include "lab/BalanceStats.h"

#include <map>
#include <string>
#include <vector>

namespace Crashmoor {

struct BalanceCatalogue {
    // Cars first (display order), then each car's upgrade steps, parameter by parameter.
    static std::vector<BalancePrice> Prices();
    // Each car type's shown name, by the type's name in the fight reports.
    static std::map<std::string, std::string> CarNames();
};

} // namespace Crashmoor
