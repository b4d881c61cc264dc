/*
 * Registers the league and driver asset types by name, then requires league 0. Types come first,
 * because a league asset is made of both: itself and its drivers.
 */
#include "progress/ProgressTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"
#include "progress/LeagueSettings.h"
#include "progress/PersonSettings.h"

namespace Crashmoor {

void RegisterProgressTypes() {
    AssetRegistry::Register<LeagueSettings>("LeagueSettings");
    AssetRegistry::Register<PersonSettings>("PersonSettings");
    Resources::RequireAsset<LeagueSettings>(std::string(LeagueSettings::PATH_PREFIX) + "0", "the first league, where every player starts");
}

} // namespace Crashmoor
