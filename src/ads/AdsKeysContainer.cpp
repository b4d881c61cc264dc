/*
 * Describes the fields of the ad keys asset, with limits on its times, and loads that asset for
 * callers. When loading yields nothing, the caller gets an object built from the member
 * initialisers in the class instead.
 */
#include "ads/AdsKeysContainer.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void AdsKeysContainer::Describe(Fields<AdsKeysContainer>& f) {
    CM_FIELD(f, _useAdmobKeys);
    CM_FIELD(f, _useSecondaryAddSystem);
    CM_FIELD(f, _useYandexKeys);
    CM_FIELD(f, _admobBannerKey);
    CM_FIELD(f, _admobInterstitialKey);
    CM_FIELD(f, _admobRewardKey);
    CM_FIELD(f, _yandexBannerKey);
    CM_FIELD(f, _yandexInterstitialKey);
    CM_FIELD(f, _yandexRewardKey);
    CM_FIELD(f, _admobTestBannerKey);
    CM_FIELD(f, _admobTestInterstitialKey);
    CM_FIELD(f, _admobTestRewardKey);
    CM_FIELD(f, _yandexTestBannerKey);
    CM_FIELD(f, _yandexTestInterstitialKey);
    CM_FIELD(f, _yandexTestRewardKey);
    CM_FIELD(f, _testDeviceIds);
    CM_FIELD(f, _testRequestKeyword);
    CM_FIELD(f, _devToolsBannerKey);
    // Limits are in seconds: up to an hour for the two retry delays, up to a minute for the two
    // grace times.
    CM_FIELD(f, _bannerRetryDelay).Range(0, 3600);
    CM_FIELD(f, _rewardGraceTime).Range(0, 60);
    CM_FIELD(f, _openGraceTime).Range(0, 60);
    CM_FIELD(f, _failedAdRetryDelay).Range(0, 3600);
}

// Each call that finds no asset logs the warning again and returns a separate new object.
std::shared_ptr<AdsKeysContainer> AdsKeysContainer::LoadOrDefault() {
    if (auto keys = Resources::Load<AdsKeysContainer>(ASSET_PATH)) return keys;
    Log::Warning("no ads keys set");
    return std::make_shared<AdsKeysContainer>();
}

} // namespace Crashmoor
