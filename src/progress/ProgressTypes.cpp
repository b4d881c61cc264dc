#include "progress/ProgressTypes.h"

#include "platform/resources/DataAsset.h"
#include "progress/LeagueSettings.h"
#include "progress/PersonSettings.h"

namespace Crashmoor {

void RegisterProgressTypes() {
    AssetRegistry::Register<LeagueSettings>("LeagueSettings");
    AssetRegistry::Register<PersonSettings>("PersonSettings");
}

} // namespace Crashmoor
