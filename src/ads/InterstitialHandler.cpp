/*
 * Carries one full-screen ad from load to close, where the finished load and the order to show may
 * come in either sequence. OnAdLoaded and Show each check whether the other has happened, and the
 * later one calls for the ad to be shown. Endings lead to Stop, where flags keep the stop and the
 * close action from running twice.
 */
#include "ads/InterstitialHandler.h"

#include "platform/core/Time.h"

namespace Crashmoor {

InterstitialHandler::~InterstitialHandler() {
    _admobInterAd.Destroy();
    _yandexInterAd.Destroy();
}

bool InterstitialHandler::HasFailed() const {
    // With a second network allowed, AdMobFailed is a passing state, since AfterLoadFailed starts
    // the next load at once; without one it is final.
    return _status == AdStatus::YandexFailed || (_status == AdStatus::AdMobFailed && !_keysLink->UseSecondaryAdSystem());
}

void InterstitialHandler::Watch(AdElement& element, bool admob) {
    element.subscriptions.push_back(element->OnLoaded.Subscribe([this, admob] { OnAdLoaded(admob); }));
    element.subscriptions.push_back(element->OnFailedToLoad.Subscribe([this](const std::string&) { OnAdLoadingFailed(); }));
    element.subscriptions.push_back(element->OnFailedToShow.Subscribe([this](const std::string&) { OnAdShowFailed(); }));
    element.subscriptions.push_back(element->OnOpening.Subscribe([this, admob] { OnAdShown(admob); }));
    element.subscriptions.push_back(element->OnClosed.Subscribe([this] { OnAdClosed(); }));
}

void InterstitialHandler::LoadAdMobElement() {
    if (!_admobInterAd) {
        _admobInterAd.ad = AdNetworks::First().Create(Kind(), AdMobUnit());
        Watch(_admobInterAd, true);
    }
    _status = AdStatus::LoadingAdMob;
    _admobInterAd->Load(GetAdMobAdRequest());
}

void InterstitialHandler::LoadYandexElement() {
    _yandexInterAd.Destroy();
    _yandexInterAd.ad = AdNetworks::Second().Create(Kind(), YandexUnit());
    Watch(_yandexInterAd, false);
    _status = AdStatus::LoadingYandex;
    _yandexInterAd->Load(GetYandexRequest());
}

void InterstitialHandler::OnAdLoaded(bool admob) {
    if (_isStopped) return;
    _status = admob ? AdStatus::WaitForShowAdMob : AdStatus::WaitForShowYandex;
    if (_orderedToShow) ShowElement(admob ? _admobInterAd : _yandexInterAd);
}

void InterstitialHandler::ShowElement(AdElement& element) {
    if (!element) return;
    // Recorded before the call, in case the network reports back during it; OnShowTimeUp measures
    // the grace time from here.
    _showRequested = true;
    _showRequestedAt = Time::RealtimeSinceStartup();
    element->Show();
}

void InterstitialHandler::ShowAdmobElement() { ShowElement(_admobInterAd); }
void InterstitialHandler::ShowYandexElement() { ShowElement(_yandexInterAd); }
void InterstitialHandler::StopAdMobElement() { _admobInterAd.Destroy(); }
void InterstitialHandler::StopYandexElement() { _yandexInterAd.Destroy(); }

// Unlike the banner, nothing is retried here: an unordered handler stays failed until
// AdsManager::Update replaces it.
void InterstitialHandler::AfterLoadFailed(bool admob) {
    if (admob && _keysLink->UseSecondaryAdSystem()) {
        LoadYandexElement();
        return;
    }
    // Failed everywhere: an ordered attempt ends now instead of waiting for the show timer.
    if (_orderedToShow) Stop();
}

void InterstitialHandler::Show() {
    // Set first, because Stop() runs the close action only for an ordered handler. While a load is
    // under way no branch below applies, and OnAdLoaded picks up the order.
    _orderedToShow = true;
    if (_isStopped) {
        InvokeCloseAction();
        return;
    }
    if (_status == AdStatus::WaitForShowAdMob && !_showRequested)
        ShowAdmobElement();
    else if (_status == AdStatus::WaitForShowYandex && !_showRequested)
        ShowYandexElement();
    else if (HasFailed())
        Stop();
}

void InterstitialHandler::OnAdShown(bool admob) {
    if (_isStopped) return;
    _isShown = true;
    _status = admob ? AdStatus::ShowAdMob : AdStatus::ShowYandex;
}

void InterstitialHandler::OnAdShowFailed() {
    // A show failure reported during loading is handled as a failed load, so a first-network ad
    // can still give way to the second.
    if (_status == AdStatus::LoadingAdMob || _status == AdStatus::LoadingYandex) {
        OnAdLoadingFailed();
        return;
    }
    Stop();
}

bool InterstitialHandler::OnShowTimeUp(double now) {
    if (_isStopped || _status == AdStatus::Disabled) return true;
    if (_status == AdStatus::ShowAdMob || _status == AdStatus::ShowYandex) return true;
    // Show asked at 109 s with a grace of 5: at 112 s the timer must ask again, at 114 s the
    // attempt is stopped. An ad still loading has no request and is stopped at once.
    if (_showRequested && now < _showRequestedAt + _keysLink->OpenGraceTime()) return false;
    Stop();
    return true;
}

void InterstitialHandler::Stop() {
    if (_isStopped) return;
    auto keep = shared_from_this();
    // Set before the base Stop(), whose end event may call back in here. That event also lets the
    // coordinator drop this handler before the close action runs.
    _isStopped = true;
    BannerHandler::Stop();
    if (_orderedToShow) InvokeCloseAction();
}

void InterstitialHandler::InvokeCloseAction() {
    if (_closeActionInvoked) return;
    // Set before the call, so a close action that leads back here does not run twice.
    _closeActionInvoked = true;
    if (_closeAction) {
        Action action = _closeAction; // the action may drop the handler's owner
        action();
    }
}

} // namespace Crashmoor
