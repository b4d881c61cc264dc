/*
 * Ties two scoring component types to strings in the component registry, each string matching its
 * class name.
 */
#include "scoring/ScoringTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "scoring/HitsTable.h"
#include "scoring/NitroRefill.h"

namespace Crashmoor {

void RegisterScoringTypes() {
    ComponentRegistry::Register<HitsTable>("HitsTable");
    ComponentRegistry::Register<NitroRefill>("NitroRefill");
}

} // namespace Crashmoor
