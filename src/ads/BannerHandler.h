#pragma once
// BannerHandler: drives one banner over the two ad networks, and is the base of the
// interstitial and rewarded handlers (InterstitialHandler.h, RewardAdHandler.h).
//
// A handler is made with Create<H>(keys), which starts a load from the first network at
// once. The banner is shown as soon as it loads and stays up; nothing hides it. A failed
// banner load counts one try and destroys that network's banner, then the banner is loaded
// again: from the second network at once after a first-network failure (when the keys allow
// the second network), otherwise from the first network after BannerRetryDelay real seconds.
// After MAX_TRIES_COUNT failed loads the banner stops for good. (Waiting for a closed event
// of the destroyed banner, as the retry once did, waited for ever.)
//
// A handler owns its networks' ad objects (AdElement) and destroys them in its stop
// operations. It is held by the coordinator through a shared pointer; the end event may make
// the coordinator drop it, so every operation that raises it keeps itself alive meanwhile.
// Tick(now) is called every frame by the coordinator with real time (seconds). Main thread.

#include "ads/AdElement.h"
#include "ads/AdsKeysContainer.h"
#include "ads/IAdHandler.h"

#include <memory>

namespace Crashmoor {

class BannerHandler : public IAdHandler, public std::enable_shared_from_this<BannerHandler> {
public:
    static constexpr int MAX_TRIES_COUNT = 10;
    // Height of the second network's banner, in points.
    static constexpr int YANDEX_BANNER_HEIGHT = 80;

    explicit BannerHandler(std::shared_ptr<const AdsKeysContainer> keys);
    ~BannerHandler() override;

    // A new handler of type H, already loading from the first network.
    template <class H>
    static std::shared_ptr<H> Create(std::shared_ptr<const AdsKeysContainer> keys) {
        auto handler = std::make_shared<H>(std::move(keys));
        static_cast<BannerHandler*>(handler.get())->LoadAdMobElement();
        return handler;
    }

    bool IsLoadingContent() const override {
        return _status == AdStatus::LoadingAdMob || _status == AdStatus::LoadingYandex;
    }
    bool IsShown() const override { return _isShown; }
    AdStatus Status() const override { return _status; }
    Event<>& OnAdEndedEvent() override { return _onAdEndedEvent; }
    void OnLoadExpired() override;
    void Stop() override;
    virtual void Tick(double now);

    int LoadTriesCount() const { return _loadTriesCount; }
    // The ad objects currently held (tests).
    const std::shared_ptr<SimulatedAd>& AdMobElement() const { return _adMobBanner.ad; }
    const std::shared_ptr<SimulatedAd>& YandexElement() const { return _yandexBanner.ad; }

protected:
    friend class AdsManager;

    virtual AdRequest GetAdMobAdRequest() const;
    virtual AdRequest GetYandexRequest() const;
    virtual void LoadAdMobElement();
    virtual void LoadYandexElement();
    virtual void OnAdLoaded(bool admob);
    virtual void StopAdMobElement();
    virtual void StopYandexElement();
    virtual void ShowYandexElement();
    virtual void ShowAdmobElement();
    // What follows a counted load failure of one network.
    virtual void AfterLoadFailed(bool admob);

    void OnAdLoadingFailed();
    void CheckAdIsCompleted();
    int GetScreenWidthDp() const;
    void SetStatus(AdStatus status) { _status = status; }
    // Subscribes the banner events every banner handles.
    void WatchLoad(AdElement& element, bool admob);

    bool _isShown = false;
    int _loadTriesCount = 0;
    AdStatus _status = AdStatus::NotStarted;
    std::shared_ptr<const AdsKeysContainer> _keysLink;
    Event<> _onAdEndedEvent;

private:
    AdElement _adMobBanner;
    AdElement _yandexBanner;
    double _retryAt = -1.0; // real time of the next first-network try, below 0 when none is due
};

} // namespace Crashmoor
