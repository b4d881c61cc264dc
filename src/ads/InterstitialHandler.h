#pragma once
// InterstitialHandler: one full-screen ad between fights, for one show; also the base of the
// rewarded handler.
//
// It starts loading from the first network when made. A load failure counts one try and
// moves on to the second network at once (when the keys allow it); when that fails too, the
// handler has failed for good: if it was ordered to show, the attempt ends at once. Show()
// remembers the order: a loaded ad is shown at once, a loading one as soon as it loads, a
// failed or stopped handler ends the attempt. A show that fails ends the attempt at once.
// The ad is on screen from the network's opening (or shown) report; its close (or dismiss)
// ends the attempt.
//
// Ending (Stop): both networks' ad objects are destroyed, the status becomes Disabled, the end
// event is raised once, and then — if the handler was ordered to show — the close action runs,
// once. A handler stopped before any order ends the same way (so nothing waits for its end
// event), and a later Show() only runs the close action.
//
// The coordinator's show timer asks OnShowTimeUp when its time is over: an ad on screen is
// left alone, an ad whose show was asked for less than OpenGraceTime ago is given until then
// to open, anything else is stopped.

#include "ads/BannerHandler.h"

#include <functional>

namespace Crashmoor {

class InterstitialHandler : public BannerHandler {
public:
    using Action = std::function<void()>;

    explicit InterstitialHandler(std::shared_ptr<const AdsKeysContainer> keys) : BannerHandler(std::move(keys)) {}
    ~InterstitialHandler() override;

    bool IsStopped() const { return _isStopped; }
    bool OrderedToShow() const { return _orderedToShow; }
    // Loads have failed on every network it may use.
    bool HasFailed() const;

    void SetCloseAction(Action closeAction) { _closeAction = std::move(closeAction); }
    void Show();
    void Stop() override;
    // True when the show timer is done with this handler (see above); false: ask again later.
    bool OnShowTimeUp(double now);

    const std::shared_ptr<SimulatedAd>& AdMobElement() const { return _admobInterAd.ad; }
    const std::shared_ptr<SimulatedAd>& YandexElement() const { return _yandexInterAd.ad; }

protected:
    void LoadAdMobElement() override;
    void LoadYandexElement() override;
    void OnAdLoaded(bool admob) override;
    void StopAdMobElement() override;
    void StopYandexElement() override;
    void ShowYandexElement() override;
    void ShowAdmobElement() override;
    void AfterLoadFailed(bool admob) override;

    // The kind of ad and its unit on each network.
    virtual AdKind Kind() const { return AdKind::Interstitial; }
    virtual const std::string& AdMobUnit() const { return _keysLink->AdmobInterstitialKey(); }
    virtual const std::string& YandexUnit() const { return _keysLink->YandexInterstitialKey(); }
    // Subscribes what both full-screen kinds handle; the rewarded handler adds the reward.
    virtual void Watch(AdElement& element, bool admob);
    // The close (or dismiss) report of the ad on screen.
    virtual void OnAdClosed() { Stop(); }

    void OnAdShown(bool admob);
    void OnAdShowFailed();
    void InvokeCloseAction();

    AdElement _admobInterAd;
    AdElement _yandexInterAd;

private:
    void ShowElement(AdElement& element);

    bool _isStopped = false;
    bool _orderedToShow = false;
    bool _closeActionInvoked = false;
    bool _showRequested = false;
    double _showRequestedAt = 0.0;
    Action _closeAction;
};

} // namespace Crashmoor
