/*
 * Makes the coordinator component and both settings assets known to the registries under fixed
 * name strings, then declares the two assets as required at their own paths, each with a phrase
 * saying what it supplies.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsKeysContainer.h"
#include "ads/AdsManager.h"
#include "ads/SimulatedAdSettings.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void RegisterAdsTypes() {
    ComponentRegistry::Register<AdsManager>("AdsManager");
    AssetRegistry::Register<AdsKeysContainer>("AdsKeysContainer");
    AssetRegistry::Register<SimulatedAdSettings>("SimulatedAdSettings");
    Resources::RequireAsset<AdsKeysContainer>(AdsKeysContainer::ASSET_PATH, "the ad unit identifiers and switches");
    Resources::RequireAsset<SimulatedAdSettings>(SimulatedAdSettings::ASSET_PATH, "how the stand-in ad networks behave");
}

} // namespace Crashmoor
