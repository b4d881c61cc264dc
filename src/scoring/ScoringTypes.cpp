#include "scoring/ScoringTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "scoring/HitsTable.h"

namespace Crashmoor {

void RegisterScoringTypes() {
    ComponentRegistry::Register<HitsTable>("HitsTable");
}

} // namespace Crashmoor
