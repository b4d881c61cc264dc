#pragma once
// AdsKeysContainer: the ad unit identifiers and switches of the build, an authored asset
// ("Scriptables/AdsKeysContainer").
//
// Each network has the maker's own (production) identifiers and the network's published
// test identifiers; a switch per network says which are used. All of them are settings of
// the asset; the values below are only what a build with no asset falls back on (the test
// identifiers, so a build that lost its asset never asks for paid ads). The asset also holds
// the test devices registered with the first network, the keyword of its test requests, the
// banner of the developer tools' ad-keys button, and the retry and grace times of the
// handlers (real seconds).

#include "platform/resources/DataAsset.h"

#include <string>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class AdsKeysContainer : public DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Scriptables/AdsKeysContainer";

    static constexpr const char* ADMOB_TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* ADMOB_TEST_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* ADMOB_TEST_REWARD_ID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* YMA_TEST_BANNER_ID = "R-M-DEMO-320x100";
    static constexpr const char* YMA_TEST_INTERSTITIAL_ID = "R-M-DEMO-interstitial";
    static constexpr const char* YMA_TEST_REWARD_ID = "R-M-DEMO-rewarded-client-side-rtb";

    bool UseAdmobKeys() const { return _useAdmobKeys; }
    bool UseSecondaryAdSystem() const { return _useSecondaryAddSystem; }
    bool UseYandexKeys() const { return _useYandexKeys; }

    const std::string& AdmobBannerKey() const { return _useAdmobKeys ? _admobBannerKey : _admobTestBannerKey; }
    const std::string& AdmobInterstitialKey() const { return _useAdmobKeys ? _admobInterstitialKey : _admobTestInterstitialKey; }
    const std::string& AdmobRewardKey() const { return _useAdmobKeys ? _admobRewardKey : _admobTestRewardKey; }
    const std::string& YandexBannerKey() const { return _useYandexKeys ? _yandexBannerKey : _yandexTestBannerKey; }
    const std::string& YandexInterstitialKey() const { return _useYandexKeys ? _yandexInterstitialKey : _yandexTestInterstitialKey; }
    const std::string& YandexRewardKey() const { return _useYandexKeys ? _yandexRewardKey : _yandexTestRewardKey; }

    const std::vector<std::string>& TestDeviceIds() const { return _testDeviceIds; }
    const std::string& TestRequestKeyword() const { return _testRequestKeyword; }
    const std::string& DevToolsBannerKey() const { return _devToolsBannerKey; }
    float BannerRetryDelay() const { return _bannerRetryDelay; }
    float RewardGraceTime() const { return _rewardGraceTime; }
    float OpenGraceTime() const { return _openGraceTime; }
    float FailedAdRetryDelay() const { return _failedAdRetryDelay; }

    // The asset at ASSET_PATH, or the defaults (with a warning) when there is none.
    static std::shared_ptr<AdsKeysContainer> LoadOrDefault();

    static void Describe(Fields<AdsKeysContainer>& f);

    bool _useAdmobKeys = false;
    bool _useSecondaryAddSystem = true;
    bool _useYandexKeys = false;
    std::string _admobBannerKey;
    std::string _admobInterstitialKey;
    std::string _admobRewardKey;
    std::string _yandexBannerKey;
    std::string _yandexInterstitialKey;
    std::string _yandexRewardKey;
    std::string _admobTestBannerKey = ADMOB_TEST_BANNER_ID;
    std::string _admobTestInterstitialKey = ADMOB_TEST_INTERSTITIAL_ID;
    std::string _admobTestRewardKey = ADMOB_TEST_REWARD_ID;
    std::string _yandexTestBannerKey = YMA_TEST_BANNER_ID;
    std::string _yandexTestInterstitialKey = YMA_TEST_INTERSTITIAL_ID;
    std::string _yandexTestRewardKey = YMA_TEST_REWARD_ID;
    std::vector<std::string> _testDeviceIds;
    std::string _testRequestKeyword = "game";
    std::string _devToolsBannerKey;
    float _bannerRetryDelay = 30.0f;  // s between a failed round of banner loads and the next
    float _rewardGraceTime = 1.5f;    // s a closed rewarded ad may still report its reward
    float _openGraceTime = 2.0f;      // s an ad whose show was asked for may take to open
    float _failedAdRetryDelay = 30.0f; // s before an unused ad that failed everywhere is loaded again
};

} // namespace Crashmoor
