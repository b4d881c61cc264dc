/*
 * Loads a banner from one network at a time and turns each network report into a status change.
 * Reports arrive through the subscriptions made by WatchLoad, and after a failure AfterLoadFailed
 * picks the next step. The load and stop steps are virtual, so Stop and OnLoadExpired also drive
 * the full-screen handlers' own ad objects.
 */
#include "ads/BannerHandler.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace Crashmoor {

// Null keys are replaced by a default container, so later code can read _keysLink unchecked.
BannerHandler::BannerHandler(std::shared_ptr<const AdsKeysContainer> keys) : _keysLink(std::move(keys)) {
    if (!_keysLink) _keysLink = std::make_shared<AdsKeysContainer>();
}

BannerHandler::~BannerHandler() {
    // Not done through Stop(): shared_from_this() throws during destruction, and no end event is
    // raised here.
    _adMobBanner.Destroy();
    _yandexBanner.Destroy();
}

AdRequest BannerHandler::GetAdMobAdRequest() const {
    if (_keysLink->UseAdmobKeys()) return {};
    return AdRequest{_keysLink->TestRequestKeyword()};
}

AdRequest BannerHandler::GetYandexRequest() const { return {}; }

void BannerHandler::WatchLoad(AdElement& element, bool admob) {
    element.subscriptions.push_back(element->OnLoaded.Subscribe([this, admob] { OnAdLoaded(admob); }));
    element.subscriptions.push_back(element->OnFailedToLoad.Subscribe([this](const std::string&) { OnAdLoadingFailed(); }));
}

void BannerHandler::LoadAdMobElement() {
    _retryAt = -1.0;
    if (!_adMobBanner) {
        _adMobBanner.ad = AdNetworks::First().Create(AdKind::Banner, _keysLink->AdmobBannerKey(), AdSize::Standard(), AdPosition::Top);
        WatchLoad(_adMobBanner, true);
        _adMobBanner.subscriptions.push_back(_adMobBanner->OnClosed.Subscribe([this] { CheckAdIsCompleted(); }));
    }
    // Set before Load(): OnAdLoadingFailed ignores failures outside the two loading states, so one
    // reported within the call would be lost.
    _status = AdStatus::LoadingAdMob;
    _adMobBanner->Load(GetAdMobAdRequest());
}

void BannerHandler::LoadYandexElement() {
    _retryAt = -1.0;
    _yandexBanner.Destroy();
    const AdSize size = AdSize::Flexible(GetScreenWidthDp(), YANDEX_BANNER_HEIGHT);
    _yandexBanner.ad = AdNetworks::Second().Create(AdKind::Banner, _keysLink->YandexBannerKey(), size, AdPosition::BottomCentre);
    WatchLoad(_yandexBanner, false);
    _yandexBanner.subscriptions.push_back(_yandexBanner->OnClosed.Subscribe([this] { CheckAdIsCompleted(); }));
    _status = AdStatus::LoadingYandex;
    _yandexBanner->Load(GetYandexRequest());
}

void BannerHandler::OnAdLoaded(bool admob) {
    _status = AdStatus::PreparingWindow;
    if (admob)
        ShowAdmobElement();
    else
        ShowYandexElement();
}

void BannerHandler::ShowAdmobElement() {
    if (_adMobBanner) _adMobBanner->Show();
    _status = AdStatus::ShowAdMob;
    _isShown = true;
}

void BannerHandler::ShowYandexElement() {
    if (_yandexBanner) _yandexBanner->Show();
    _status = AdStatus::ShowYandex;
    _isShown = true;
}

void BannerHandler::StopAdMobElement() { _adMobBanner.Destroy(); }
void BannerHandler::StopYandexElement() { _yandexBanner.Destroy(); }

void BannerHandler::OnAdLoadingFailed() {
    if (_status == AdStatus::LoadingAdMob) {
        ++_loadTriesCount;
        _status = AdStatus::AdMobFailed;
        StopAdMobElement();
        AfterLoadFailed(true);
    } else if (_status == AdStatus::LoadingYandex) {
        ++_loadTriesCount;
        _status = AdStatus::YandexFailed;
        StopYandexElement();
        AfterLoadFailed(false);
    }
}

// The limit comes first and counts both networks together. With the second network allowed,
// failures 1 and 2 make one pass, followed by a wait; failure 10 ends the fifth pass and stops the
// banner after four waits.
void BannerHandler::AfterLoadFailed(bool admob) {
    if (_loadTriesCount >= MAX_TRIES_COUNT) {
        Stop();
    } else if (admob && _keysLink->UseSecondaryAdSystem()) {
        LoadYandexElement();
    } else {
        _retryAt = Time::RealtimeSinceStartup() + _keysLink->BannerRetryDelay();
    }
}

// A retry begins with the first network whichever one failed. InterstitialHandler overrides
// AfterLoadFailed and leaves _retryAt below 0, so there this method starts nothing.
void BannerHandler::Tick(double now) {
    if (_retryAt >= 0.0 && now + 1e-9 >= _retryAt && (_status == AdStatus::AdMobFailed || _status == AdStatus::YandexFailed))
        LoadAdMobElement();
}

void BannerHandler::CheckAdIsCompleted() {
    if (_status != AdStatus::AdMobFailed && _status != AdStatus::YandexFailed) return;
    if (_loadTriesCount < MAX_TRIES_COUNT)
        LoadYandexElement();
    else
        Stop();
}

// Giving up a slow first-network load for the second adds no try; otherwise the handler ends.
void BannerHandler::OnLoadExpired() {
    if (!_isShown && _status == AdStatus::LoadingAdMob && _keysLink->UseSecondaryAdSystem()) {
        StopAdMobElement();
        LoadYandexElement();
    } else {
        Stop();
    }
}

void BannerHandler::Stop() {
    if (_status == AdStatus::Disabled) return;
    auto keep = shared_from_this();
    StopAdMobElement();
    StopYandexElement();
    _retryAt = -1.0;
    // Set before the event, so a listener that calls Stop() again returns at the guard above
    // instead of raising the event twice.
    _status = AdStatus::Disabled;
    _onAdEndedEvent.Invoke();
}

// Without a world or UI system 1280 pixels are assumed; a fractional safe-area width is cut to
// whole pixels before conversion.
int BannerHandler::GetScreenWidthDp() const {
    int width = 1280;
    if (World* world = World::Current())
        if (auto* ui = world->GetSystem<UiSystem>()) width = static_cast<int>(ui->SafeArea().Size().x);
    return AdNetworks::Second().PixelsToDp(width);
}

} // namespace Crashmoor
