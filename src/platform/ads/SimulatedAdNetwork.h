#pragma once
// SimulatedAdNetwork: an ad network with no SDK behind it, whose outcomes are a script.
//
// The game talks to it as it would to a real network: start it (with a completion callback
// and a list of test devices), create ad objects (a banner view, an interstitial, a rewarded
// ad) with a unit identifier, load them with a request, show them, destroy them, and handle
// their events. What happens is set per network and per kind of ad in an AdNetworkScript
// (AdTypes.h): a start-up that completes at once, late or never; loads that succeed, fail,
// find no ad or never answer, after a delay; shows that open, fail or stay silent; a reward
// before the close, after it, twice or never. A load while the device is offline
// (Application::InternetReachability) fails with "no connection".
//
// Timing: everything but an immediate start-up is delivered by Pump(now), which the
// AdNetworkSystem calls at the start of every frame with the world's real time, so the
// events arrive on the main thread, between frames' work, as a real SDK's do when told to
// raise them on the main thread. A destroyed ad raises nothing by itself any more; a test may
// still raise any of its events by hand (RaiseClosed and the others), which is how a late
// callback of a real SDK looks to the game.
//
// On a desktop a shown full-screen ad is handed to the presenter (a full-screen placeholder,
// AdPlaceholder.h), which closes it on a click or after its time; with no presenter
// (headless) the script closes it after `showSeconds`.
//
// Every create, load, show and destroy call (and the start-up) is written to Calls(), so
// tests see what the game asked for. The two networks of the game are AdNetworks::First()
// and AdNetworks::Second(). Main thread only.

#include "platform/ads/AdTypes.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

class SimulatedAdNetwork;

class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(SimulatedAdNetwork& network, AdKind kind, std::string unitId, AdSize size, AdPosition position);

    AdKind Kind() const { return _kind; }
    const std::string& UnitId() const { return _unitId; }
    AdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }
    SimulatedAdNetwork& Network() const { return *_network; }

    // The game's operations.
    void Load(const AdRequest& request);
    void Show();
    void Destroy();

    bool IsLoaded() const { return _loaded; }
    bool IsShowing() const { return _showing; }
    bool IsDestroyed() const { return _destroyed; }

    // Events. For banners, closed is the first network's "closed" and the second network's
    // "returned to application"; for full-screen ads it is "closed" or "dismissed", and
    // opening is "opening" or "shown".
    Event<> OnLoaded;
    Event<std::string> OnFailedToLoad;
    Event<std::string> OnFailedToShow;
    Event<> OnOpening;
    Event<> OnClosed;
    Event<> OnRewarded;

    // Raise one event now, whatever the ad's state (tests, late callbacks).
    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& error);
    void RaiseFailedToShow(const std::string& error);
    void RaiseOpening();
    void RaiseClosed();
    void RaiseRewarded();

    // The player leaves the ad (a click on the placeholder, or its time is up): the reward
    // by the script, then closed. Does nothing unless the ad is on screen.
    void Close();

private:
    SimulatedAdNetwork* _network;
    AdKind _kind;
    std::string _unitId;
    AdSize _size;
    AdPosition _position;
    bool _loaded = false;
    bool _loading = false;
    bool _showing = false;
    bool _destroyed = false;
};

// One entry of the call log.
struct AdCall {
    std::string action; // "initialize", "create", "load", "show", "destroy"
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::string keyword; // of a load's request
};

class SimulatedAdNetwork {
public:
    // The most calls the log keeps (the oldest are dropped).
    static constexpr size_t MAX_LOGGED_CALLS = 2000;

    explicit SimulatedAdNetwork(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    AdNetworkScript& Script() { return _script; }

    // Start-up.
    void SetTestDeviceIds(std::vector<std::string> ids) { _testDeviceIds = std::move(ids); }
    const std::vector<std::string>& TestDeviceIds() const { return _testDeviceIds; }
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return _initialized; }
    // Counts the network's resets: what was made with it before a reset is not its own.
    uint64_t Generation() const { return _generation; }
    // Density-independent points for a width in pixels.
    int PixelsToDp(int pixels) const;
    void SetScreenDensity(float pixelsPerDp) { _density = pixelsPerDp > 0.0f ? pixelsPerDp : 1.0f; }

    std::shared_ptr<SimulatedAd> Create(AdKind kind, const std::string& unitId, AdSize size = AdSize::Standard(),
                                        AdPosition position = AdPosition::Centre);

    // The full-screen placeholder of a windowed run (null: headless, the script closes ads).
    using Presenter = std::function<void(const std::shared_ptr<SimulatedAd>&)>;
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    // Delivers every scheduled event that is due at real time `now` (a clock that went back,
    // as a new world's does, moves what is pending back with it).
    void Pump(double now);
    double Now() const { return _now; }

    // What the game asked for, oldest first.
    const std::vector<AdCall>& Calls() const { return _calls; }
    size_t CountCalls(const std::string& action, AdKind kind) const;
    // The ads made and not yet released by the game (destroyed ones included while held).
    std::vector<std::shared_ptr<SimulatedAd>> LiveAds() const;
    // The newest ad of a kind still held by someone, or null.
    std::shared_ptr<SimulatedAd> Latest(AdKind kind) const;

    // Back to a fresh network: default script, no ads, no calls, not started, time 0.
    void Reset();

private:
    friend class SimulatedAd;
    struct Pending {
        double due;
        uint64_t order;
        std::weak_ptr<SimulatedAd> ad;
        bool needsAd;
        std::function<void(SimulatedAd*)> action;
    };

    void Schedule(const std::shared_ptr<SimulatedAd>& ad, double delay, std::function<void(SimulatedAd*)> action);
    void Log(std::string action, AdKind kind, std::string unitId, std::string keyword = {});
    void Present(const std::shared_ptr<SimulatedAd>& ad);

    std::string _name;
    AdNetworkScript _script;
    std::vector<std::string> _testDeviceIds;
    bool _initialized = false;
    uint64_t _generation = 0;
    bool _initStarted = false;
    float _density = 1.0f;
    double _now = 0.0;
    uint64_t _nextOrder = 0;
    std::vector<Pending> _pending;
    std::vector<AdCall> _calls;
    std::vector<std::weak_ptr<SimulatedAd>> _ads;
    Presenter _presenter;
};

// The game's two networks: the first one tried and the second one it falls back on.
class AdNetworks {
public:
    static constexpr const char* FIRST_NAME = "AdMob";
    static constexpr const char* SECOND_NAME = "Yandex";
    static SimulatedAdNetwork& First();
    static SimulatedAdNetwork& Second();
    static void Pump(double now);
    static void Reset();
};

} // namespace Crashmoor
