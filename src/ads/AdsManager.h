#pragma once
// AdsManager: the ad coordinator. One lives in the menu scene (Instance() makes it on first
// use, on an object "ADS_MANAGER"); it owns the banner, interstitial and rewarded handlers.
//
// On creation it prepares one rewarded and one interstitial handler (both start loading at
// once) and listens to the session container's session start and end. Initialize() starts the
// first network once (with the test devices of the keys asset when _addTestDevices); when the
// network reports that it is up, the banner handler is made and shows a banner for good.
// Once a launch: a later coordinator (the menu world of a later fight) finds the network up
// and takes over the banner of the one before, so nothing is set up or loaded again.
//
// A fight that starts as the last round of its league arms the interstitial; when that
// fight's session ends and the device is online, the interstitial is shown (offline it is
// skipped), and a new one is prepared once it has ended. ShowReward shows the prepared
// rewarded ad: offline, the no-connection window is shown instead and the close action runs
// when the player closes it. Each handler serves one show: when it ends the coordinator drops
// it (and prepares the next rewarded one).
//
// Show timer: an interstitial or rewarded ad has INTST_AWAIT_TIME / REWARD_AWAIT_TIME real
// seconds from the show order to reach the screen (real time, so a paused game neither
// stretches nor freezes it); see InterstitialHandler::OnShowTimeUp for what happens then.
// Every attempt ends: the close action runs exactly once, after the reward when there is one.
//
// Handlers are ticked every frame with real time. A prepared rewarded or interstitial handler
// that failed on every network, and was never ordered, is replaced after the keys asset's
// FailedAdRetryDelay, so the next fights can offer an ad again.

#include "ads/AdsKeysContainer.h"
#include "ads/BannerHandler.h"
#include "ads/InterstitialHandler.h"
#include "ads/RewardAdHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace Crashmoor {

template <class T>
class Fields;

class AdsManager : public Component {
public:
    static constexpr const char* OBJECT_NAME = "ADS_MANAGER";
    static constexpr const char* NO_CONNECTION_WINDOW_PATH = "Main/NoConnectionWindow";
    static constexpr int MAX_TRIES_COUNT = BannerHandler::MAX_TRIES_COUNT;
    static constexpr float REWARD_AWAIT_TIME = 10.0f; // s
    static constexpr float INTST_AWAIT_TIME = 10.0f;  // s

    using Action = std::function<void()>;

    // The last created coordinator (null when none lives).
    static Ref<AdsManager> Current() { return s_current; }
    // The coordinator of the game: made in the current world when there is none, with the
    // authored keys and the simulated networks set from their settings asset.
    static Ref<AdsManager> Instance();

    bool IsInitialized() const { return _isInitialized; }
    void Initialize();
    void ShowReward(Action rewardCollectedAction, Action rejectAction);
    void PrepareReward();
    void PrepareInterstitial();
    // Whether the finish screen offers a rewarded ad: not when the prepared one has failed on
    // every network (while online); offline it is offered and shows the no-connection window.
    bool CanShowReward() const;
    bool TEST_UsingRealKeys() const { return _keysContainer && _keysContainer->UseAdmobKeys(); }

    void OnGameSessionStarts();
    void OnGameSessionEnd();

    // Set before Awake by code that builds the coordinator (Instance(), tests).
    void SetKeys(std::shared_ptr<AdsKeysContainer> keys) { _keysContainer = std::move(keys); }
    void SetNoConnectionWindow(Ref<GameObject> window) { _noConnectionWindow = window; }
    const std::shared_ptr<AdsKeysContainer>& Keys() const { return _keysContainer; }
    Ref<GameObject> NoConnectionWindow() const { return _noConnectionWindow; }

    // The handlers (tests, developer tools).
    const std::shared_ptr<BannerHandler>& Banner() const { return _banner; }
    const std::shared_ptr<InterstitialHandler>& Interstitial() const { return _interstitial; }
    const std::shared_ptr<RewardAdHandler>& RewardedAd() const { return _rewardedAd; }
    bool DelayedInterstitial() const { return _delayedInterstitial; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Fields<AdsManager>& f);

    std::shared_ptr<AdsKeysContainer> _keysContainer;
    bool _addTestDevices = true;
    Ref<GameObject> _noConnectionWindow;

private:
    void OnAdsInitialized();
    void OnRewardEnded();
    void OnInterstitialEnded();
    Routine InterstitialRoutine();
    Routine NoConnectionRoutine(Action closeAction);
    Routine ShowTimer(std::weak_ptr<InterstitialHandler> ad, float time);

    bool _isInitialized = false;
    bool _initializing = false;
    bool _rewardCreated = false;
    bool _interstitialCreated = false;
    bool _delayedInterstitial = false;
    double _rewardFailedAt = -1.0;
    double _interstitialFailedAt = -1.0;
    std::shared_ptr<BannerHandler> _banner;
    std::shared_ptr<InterstitialHandler> _interstitial;
    std::shared_ptr<RewardAdHandler> _rewardedAd;
    Subscription _rewardEnded;
    Subscription _interstitialEnded;
    Subscription _sessionStarted;
    Subscription _sessionEnded;

    static inline Ref<AdsManager> s_current;
};

} // namespace Crashmoor
