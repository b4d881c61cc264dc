#include "ads/AdsManager.h"

#include "ads/SimulatedAdSettings.h"
#include "platform/ads/AdNetworkSystem.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentRegistry.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"
#include "uikit/NoConnectionWindow.h"

namespace Crashmoor {

void AdsManager::Describe(Fields<AdsManager>& f) {
    CM_FIELD(f, _keysContainer);
    CM_FIELD(f, _addTestDevices);
    CM_FIELD(f, _noConnectionWindow);
}

namespace {
// The banner outlives the coordinator of one menu world (every fight makes a new world): it
// is set up and loaded once a launch, kept for as long as the networks it was made with.
struct LaunchBanner {
    std::shared_ptr<BannerHandler> handler;
    uint64_t generation = 0;
};
LaunchBanner& KeptBanner() {
    static LaunchBanner kept;
    return kept;
}
} // namespace

Ref<AdsManager> AdsManager::Instance() {
    if (s_current) return s_current;
    World* world = World::Current();
    if (!world) return nullptr;
    SimulatedAdSettings::LoadOrDefault()->Apply();
    auto object = world->CreateDetached(OBJECT_NAME);
    auto* manager = object->AddComponent<AdsManager>();
    // Must precede Adopt: Awake runs there, keeps keys that are already set, hands them to the
    // handlers and fills s_current, which is what this method returns.
    manager->SetKeys(AdsKeysContainer::LoadOrDefault());
    world->Adopt(std::move(object), nullptr);
    return s_current;
}

void AdsManager::Awake() {
    _isInitialized = false;
    s_current = this;
    if (!_keysContainer) _keysContainer = AdsKeysContainer::LoadOrDefault();
    GetWorld().GetOrCreateSystem<AdNetworkSystem>();
    if (auto container = GameSessionContainer::Instance()) {
        _sessionEnded = container->OnSessionEndedEvent.Subscribe([this] { OnGameSessionEnd(); });
        _sessionStarted = container->OnSessionStartEvent.Subscribe([this] { OnGameSessionStarts(); });
    }
    if (_noConnectionWindow) _noConnectionWindow->SetActive(false);
    PrepareReward();
    PrepareInterstitial();
}

void AdsManager::OnDestroy() {
    // Nothing may wait on an attempt of a coordinator that is gone: each ordered attempt ends
    // (its close action runs), except while the application closes.
    auto reward = std::move(_rewardedAd);
    auto interstitial = std::move(_interstitial);
    auto banner = std::move(_banner);
    _rewardEnded.Reset();
    _interstitialEnded.Reset();
    if (banner && !GameSessionContainer::ApplicationIsClosing() && AdNetworks::First().IsInitialized()) {
        // The next menu world's coordinator shows it on.
        KeptBanner() = {std::move(banner), AdNetworks::First().Generation()};
    }
    if (!GameSessionContainer::ApplicationIsClosing()) {
        if (reward) reward->Stop();
        if (interstitial) interstitial->Stop();
        if (banner) banner->Stop();
    }
    if (s_current.Get() == this) s_current = nullptr;
}

void AdsManager::PrepareReward() {
    if (_rewardCreated) return;
    _rewardedAd = BannerHandler::Create<RewardAdHandler>(_keysContainer);
    _rewardCreated = true;
    _rewardFailedAt = -1.0;
    _rewardEnded = _rewardedAd->OnAdEndedEvent().Subscribe([this] { OnRewardEnded(); });
}

void AdsManager::PrepareInterstitial() {
    if (_interstitialCreated) return;
    _interstitial = BannerHandler::Create<InterstitialHandler>(_keysContainer);
    _interstitialCreated = true;
    _interstitialFailedAt = -1.0;
    _interstitialEnded = _interstitial->OnAdEndedEvent().Subscribe([this] { OnInterstitialEnded(); });
}

void AdsManager::Initialize() {
    if (_isInitialized || _initializing) return;
    if (AdNetworks::First().IsInitialized()) { // up since an earlier menu world of this launch
        OnAdsInitialized();
        return;
    }
    _initializing = true;
    if (_addTestDevices) AdNetworks::First().SetTestDeviceIds(_keysContainer->TestDeviceIds());
    Ref<AdsManager> self(this);
    AdNetworks::First().Initialize([self] {
        if (self) self->OnAdsInitialized();
    });
}

void AdsManager::OnAdsInitialized() {
    _isInitialized = true;
    _initializing = false;
    LaunchBanner& kept = KeptBanner();
    if (!_banner && kept.handler && kept.generation == AdNetworks::First().Generation()) _banner = std::move(kept.handler);
    kept.handler = nullptr;
    if (!_banner) _banner = BannerHandler::Create<BannerHandler>(_keysContainer);
}

void AdsManager::OnGameSessionStarts() {
    auto league = Saves::GetCurrentLeague();
    const int rounds = league ? league->RoundsCount() : 1;
    // With 3 rounds, indexes 0 and 1 pass and 2 arms the flag. Without a league rounds is 1, so
    // index 0 already arms it.
    if (Saves::LoadRoundIndex() >= rounds - 1) _delayedInterstitial = true;
}

void AdsManager::OnGameSessionEnd() {
    if (!_delayedInterstitial) return;
    // Cleared before the connection check, so an interstitial skipped offline is dropped, not
    // carried over to the next session.
    _delayedInterstitial = false;
    if (Application::InternetReachability() != NetworkReachability::NotReachable)
        StartRoutine(InterstitialRoutine(), "interstitial");
}

Routine AdsManager::InterstitialRoutine() {
    if (!_interstitialCreated) PrepareInterstitial();
    co_await WaitForEndOfFrame();
    std::weak_ptr<InterstitialHandler> shown = _interstitial;
    if (auto handler = shown.lock()) {
        StartRoutine(ShowTimer(shown, INTST_AWAIT_TIME), "interstitial show timer");
        handler->Show();
    }
    co_await WaitUntil([this] { return !_interstitialCreated; });
    PrepareInterstitial();
}

// Offline, the prepared handler is left untouched for a later try and the reward action is
// discarded; only the reject action goes on.
void AdsManager::ShowReward(Action rewardCollectedAction, Action rejectAction) {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        StartRoutine(NoConnectionRoutine(std::move(rejectAction)), "no connection");
        return;
    }
    if (!_rewardCreated) PrepareReward();
    std::shared_ptr<RewardAdHandler> handler = _rewardedAd;
    handler->SetActions(std::move(rewardCollectedAction), std::move(rejectAction));
    // The timer starts first: Show() may end the attempt at once (a handler that failed
    // everywhere), and the timer then simply finds it ended.
    StartRoutine(ShowTimer(handler, REWARD_AWAIT_TIME), "reward show timer");
    // Cleared before Show(), which can end the attempt inside the call: OnRewardEnded then
    // prepares the next handler and sets the flag, and clearing it afterwards would wipe that.
    _rewardCreated = false;
    handler->Show();
}

bool AdsManager::CanShowReward() const {
    // Offline the button stays: pressing it tells the player why there is no video.
    if (Application::InternetReachability() == NetworkReachability::NotReachable) return true;
    return !(_rewardedAd && _rewardedAd->HasFailed());
}

// Runs the close action once the assigned window, or else one found in the world, is closed or
// destroyed; with no window there is no wait. The type is qualified because the method
// NoConnectionWindow() hides its name in this class.
Routine AdsManager::NoConnectionRoutine(Action closeAction) {
    if (_noConnectionWindow) {
        _noConnectionWindow->SetActive(true);
        co_await WaitUntil([this] { return !_noConnectionWindow || !_noConnectionWindow->ActiveSelf(); });
    } else if (auto* found = GetWorld().FindObjectOfType<Crashmoor::NoConnectionWindow>(true)) {
        // The finish screen's own window.
        Ref<Crashmoor::NoConnectionWindow> window(found);
        window->Show();
        auto closed = [window] { return !window || !window->IsOpen(); };
        if (!closed()) co_await WaitUntil<decltype(closed)>(std::move(closed));
    }
    if (closeAction) closeAction();
}

// Waits in two stages: until the deadline or the ad's end, then until OnShowTimeUp returns true.
// Ordered at 100 s with 10 s allowed, the first stage lasts until 110 s at most; an ad asked to
// show at 109 s can use its grace time in the second.
Routine AdsManager::ShowTimer(std::weak_ptr<InterstitialHandler> ad, float time) {
    // Ends with the attempt: a timer left waiting after its ad has ended would hold nothing,
    // but nobody could tell it from one that still guards an ad.
    const double deadline = Time::RealtimeSinceStartup() + time;
    auto overOrEnded = [ad, deadline] {
        auto handler = ad.lock();
        return !handler || handler->IsStopped() || Time::RealtimeSinceStartup() + 1e-9 >= deadline;
    };
    co_await WaitUntil<decltype(overOrEnded)>(std::move(overOrEnded));
    auto ended = [ad] {
        auto handler = ad.lock();
        return !handler || handler->OnShowTimeUp(Time::RealtimeSinceStartup());
    };
    if (!ended()) co_await WaitUntil<decltype(ended)>(std::move(ended));
}

void AdsManager::OnRewardEnded() {
    // The ended handler stays alive until its own Stop returns (it keeps itself).
    _rewardedAd = nullptr;
    _rewardEnded.Reset();
    _rewardCreated = false;
    PrepareReward();
}

// Prepares nothing itself, unlike OnRewardEnded: InterstitialRoutine, which waits on this flag, or
// Update does that next.
void AdsManager::OnInterstitialEnded() {
    _interstitial = nullptr;
    _interstitialEnded.Reset();
    _interstitialCreated = false;
}

void AdsManager::Update() {
    const double now = Time::RealtimeSinceStartup();
    // Copies: a tick may end a handler, and the end event replaces the member.
    if (auto banner = _banner) banner->Tick(now);
    if (auto interstitial = _interstitial) interstitial->Tick(now);
    if (auto reward = _rewardedAd) reward->Tick(now);

    const float retry = _keysContainer->FailedAdRetryDelay();
    if (_rewardCreated && _rewardedAd && _rewardedAd->HasFailed() && !_rewardedAd->OrderedToShow()) {
        // The delay counts from the first frame that sees the failure: noted at 50 s with a delay
        // of 30, the handler is replaced at 80 s.
        if (_rewardFailedAt < 0.0) _rewardFailedAt = now;
        if (now >= _rewardFailedAt + retry) {
            _rewardedAd->Stop(); // ends it; the coordinator prepares the next one
        }
    }
    if (_interstitialCreated && _interstitial && _interstitial->HasFailed() && !_interstitial->OrderedToShow()) {
        if (_interstitialFailedAt < 0.0) _interstitialFailedAt = now;
        if (now >= _interstitialFailedAt + retry) {
            _interstitial->Stop();
            // Stop() has just run OnInterstitialEnded, which cleared the created flag, so this
            // makes a new handler and resets the failure time.
            PrepareInterstitial();
        }
    }
}

} // namespace Crashmoor
