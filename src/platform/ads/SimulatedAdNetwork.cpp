/*
 * Plays scripted ad networks by turning calls on an ad into timed events. Load and Show read the
 * network's script and queue their outcome with Schedule; Pump delivers what is due at the time it
 * is given, so nothing queued arrives without pumping. A full-screen ad goes from loaded to
 * opening to Present, which hands it to a presenter or queues its close, and Close then raises the
 * closing and most reward events directly. The network keeps weak references to its ads, while
 * each ad holds a plain pointer back to its network.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/app/Application.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

// ---- SimulatedAd -----------------------------------------------------------------------

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network, AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : _network(&network), _kind(kind), _unitId(std::move(unitId)), _size(size), _position(position) {}

// The call is logged before the destroyed test, so loads on a destroyed ad still count. The ad
// must be owned by a shared_ptr, as Create makes it, for shared_from_this to work.
void SimulatedAd::Load(const AdRequest& request) {
    _network->Log("load", _kind, _unitId, request.keyword);
    if (_destroyed) return;
    _loading = true;
    const AdKindScript& script = _network->Script().Of(_kind);
    auto self = shared_from_this();
    // Reachability is read at the call, not at delivery, and overrides the script: offline, even a
    // NoAnswer script reports a failure.
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        _network->Schedule(self, script.loadDelay, [](SimulatedAd* ad) { ad->_loading = false; ad->RaiseFailedToLoad("no connection"); });
        return;
    }
    switch (script.load) {
    case AdLoadResult::Success:
        _network->Schedule(self, script.loadDelay, [](SimulatedAd* ad) {
            ad->_loading = false;
            ad->_loaded = true;
            ad->RaiseLoaded();
        });
        break;
    case AdLoadResult::Failure:
        _network->Schedule(self, script.loadDelay, [](SimulatedAd* ad) { ad->_loading = false; ad->RaiseFailedToLoad("internal error"); });
        break;
    case AdLoadResult::NoFill:
        _network->Schedule(self, script.loadDelay, [](SimulatedAd* ad) { ad->_loading = false; ad->RaiseFailedToLoad("no fill"); });
        break;
    case AdLoadResult::NoAnswer: break;
    }
}

void SimulatedAd::Show() {
    _network->Log("show", _kind, _unitId);
    if (_destroyed) return;
    if (_kind == AdKind::Banner) {
        // A banner has no opening or closing events here; shown before it has loaded, it needs
        // another Show afterwards to count as showing.
        _showing = _loaded;
        return;
    }
    auto self = shared_from_this();
    if (!_loaded) {
        // Even this immediate failure goes through the queue, so the caller hears it from a pump
        // and not from inside Show.
        _network->Schedule(self, 0.0, [](SimulatedAd* ad) { ad->RaiseFailedToShow("ad not ready"); });
        return;
    }
    const AdKindScript& script = _network->Script().Of(_kind);
    switch (script.show) {
    case AdShowResult::Opened:
        _network->Schedule(self, script.openDelay, [](SimulatedAd* ad) {
            ad->_loaded = false; // a full-screen ad is shown once
            ad->_showing = true;
            ad->RaiseOpening();
            // An OnOpening handler may have destroyed or closed the ad, so its state is tested
            // again before presenting.
            if (!ad->_destroyed && ad->_showing) ad->_network->Present(ad->shared_from_this());
        });
        break;
    case AdShowResult::Failed:
        _network->Schedule(self, script.openDelay, [](SimulatedAd* ad) { ad->RaiseFailedToShow("show failed"); });
        break;
    case AdShowResult::Silent: break;
    }
}

// Events already queued stay in the queue; Pump drops them when it finds the ad destroyed.
void SimulatedAd::Destroy() {
    if (_destroyed) return;
    _network->Log("destroy", _kind, _unitId);
    _destroyed = true;
    _showing = false;
    _loading = false;
}

void SimulatedAd::Close() {
    if (!_showing) return;
    // Cleared before any event is raised, so a Close from a handler, or the timed close after a
    // manual one, returns early.
    _showing = false;
    auto self = shared_from_this();
    const AdKindScript& script = _network->Script().Of(_kind);
    const bool rewarded = _kind == AdKind::Rewarded;
    if (rewarded && (script.reward == AdRewardTiming::BeforeClose || script.reward == AdRewardTiming::Twice)) RaiseRewarded();
    if (rewarded && script.reward == AdRewardTiming::Twice) RaiseRewarded();
    RaiseClosed();
    // This reward comes through the queue, so an ad destroyed in its OnClosed handler raises none.
    // With the default lag it follows the close by 0.2 seconds.
    if (rewarded && script.reward == AdRewardTiming::AfterClose)
        _network->Schedule(self, script.rewardLag, [](SimulatedAd* ad) { ad->RaiseRewarded(); });
}

// A handler may release the last outside reference to the ad; the local pointer in each Raise
// method keeps the ad and its event alive until Invoke returns.
void SimulatedAd::RaiseLoaded() {
    auto keep = shared_from_this();
    OnLoaded.Invoke();
}
void SimulatedAd::RaiseFailedToLoad(const std::string& error) {
    auto keep = shared_from_this();
    OnFailedToLoad.Invoke(error);
}
void SimulatedAd::RaiseFailedToShow(const std::string& error) {
    auto keep = shared_from_this();
    OnFailedToShow.Invoke(error);
}
void SimulatedAd::RaiseOpening() {
    auto keep = shared_from_this();
    OnOpening.Invoke();
}
void SimulatedAd::RaiseClosed() {
    auto keep = shared_from_this();
    OnClosed.Invoke();
}
void SimulatedAd::RaiseRewarded() {
    auto keep = shared_from_this();
    OnRewarded.Invoke();
}

// ---- SimulatedAdNetwork ----------------------------------------------------------------

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    // Start-up has no ad kind, so Banner is a filler that CountCalls ignores for this action.
    Log("initialize", AdKind::Banner, {});
    if (_initStarted) {
        // A network starts once; a later call only hears back when it is up.
        if (_initialized && onComplete) onComplete();
        return;
    }
    _initStarted = true;
    switch (_script.init) {
    case AdInitResult::Immediate:
        _initialized = true;
        if (onComplete) onComplete();
        break;
    case AdInitResult::Late: {
        auto done = [this, cb = std::move(onComplete)](SimulatedAd*) {
            _initialized = true;
            if (cb) cb();
        };
        Schedule(nullptr, _script.initDelay, std::move(done));
        break;
    }
    // The network stays uninitialized, and later Initialize calls get no callback either until
    // Reset.
    case AdInitResult::Never: break;
    }
}

// Rounds down: 1000 pixels at density 3 give 333.
int SimulatedAdNetwork::PixelsToDp(int pixels) const {
    return static_cast<int>(std::floor(static_cast<float>(pixels) / _density));
}

std::shared_ptr<SimulatedAd> SimulatedAdNetwork::Create(AdKind kind, const std::string& unitId, AdSize size, AdPosition position) {
    Log("create", kind, unitId);
    auto ad = std::make_shared<SimulatedAd>(*this, kind, unitId, size, position);
    std::erase_if(_ads, [](const std::weak_ptr<SimulatedAd>& w) { return w.expired(); });
    _ads.push_back(ad);
    return ad;
}

// Equal due times are told apart by the rising order number. The flag records whether an ad was
// given, so Pump can tell an ad that has since died from an action of the network itself.
void SimulatedAdNetwork::Schedule(const std::shared_ptr<SimulatedAd>& ad, double delay, std::function<void(SimulatedAd*)> action) {
    _pending.push_back(Pending{_now + std::max(0.0, delay), _nextOrder++, ad, ad != nullptr, std::move(action)});
}

void SimulatedAdNetwork::Present(const std::shared_ptr<SimulatedAd>& ad) {
    if (_presenter) {
        _presenter(ad);
        return;
    }
    const double seconds = _script.Of(ad->Kind()).showSeconds;
    // Without a presenter, a negative showSeconds leaves the ad open until something calls Close.
    if (seconds >= 0.0) Schedule(ad, seconds, [](SimulatedAd* a) { a->Close(); });
}

void SimulatedAdNetwork::Pump(double now) {
    // With _now at 100 and an event due at 102, a pump at 0 moves the event to 2.
    if (now < _now) {
        // A new world's clock starts again from 0: what is pending keeps its delay.
        for (Pending& p : _pending) p.due += now - _now;
    }
    _now = now;
    if (_pending.empty()) return;
    const uint64_t limit = _nextOrder; // what is scheduled while delivering waits for the next pump
    // Due events are moved out before any runs, because an action may call Schedule and grow
    // _pending during the loop. The small tolerance absorbs rounding in the summed times.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= _now + 1e-9 && it->order < limit) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame, overdue events still arrive in time order, and those due together in the
    // order they were scheduled.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& p : due) {
        if (p.needsAd) {
            auto ad = p.ad.lock();
            // Tested at delivery, so an event can destroy an ad and silence that ad's later events
            // in the same batch.
            if (!ad || ad->IsDestroyed()) continue; // a destroyed ad raises nothing by itself
            p.action(ad.get());
        } else {
            p.action(nullptr);
        }
    }
}

void SimulatedAdNetwork::Log(std::string action, AdKind kind, std::string unitId, std::string keyword) {
    // A full log drops its oldest half, so CountCalls covers just the calls still kept.
    if (_calls.size() >= MAX_LOGGED_CALLS) _calls.erase(_calls.begin(), _calls.begin() + MAX_LOGGED_CALLS / 2);
    _calls.push_back(AdCall{std::move(action), kind, std::move(unitId), std::move(keyword)});
}

size_t SimulatedAdNetwork::CountCalls(const std::string& action, AdKind kind) const {
    return static_cast<size_t>(std::count_if(_calls.begin(), _calls.end(), [&](const AdCall& c) {
        return c.action == action && (action == "initialize" || c.kind == kind);
    }));
}

// Live means still referenced somewhere: an ad that was destroyed but is still held is included,
// here and in Latest.
std::vector<std::shared_ptr<SimulatedAd>> SimulatedAdNetwork::LiveAds() const {
    std::vector<std::shared_ptr<SimulatedAd>> out;
    for (const auto& w : _ads)
        if (auto ad = w.lock()) out.push_back(std::move(ad));
    return out;
}

std::shared_ptr<SimulatedAd> SimulatedAdNetwork::Latest(AdKind kind) const {
    // Ads are appended as they are created, so walking backwards finds the newest first.
    for (auto it = _ads.rbegin(); it != _ads.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->Kind() == kind) return ad;
    return nullptr;
}

// Ads held elsewhere survive but are no longer listed. The order counter keeps rising, and the
// presenter must be set again.
void SimulatedAdNetwork::Reset() {
    _script = AdNetworkScript{};
    _testDeviceIds.clear();
    _initialized = false;
    _initStarted = false;
    ++_generation;
    _density = 1.0f;
    _now = 0.0;
    _pending.clear();
    _calls.clear();
    _ads.clear();
    _presenter = nullptr;
}

// ---- AdNetworks ------------------------------------------------------------------------

SimulatedAdNetwork& AdNetworks::First() {
    // Built on first use and shared by the whole process, so script, log and queue carry over
    // between worlds until Reset.
    static SimulatedAdNetwork network(FIRST_NAME);
    return network;
}
SimulatedAdNetwork& AdNetworks::Second() {
    static SimulatedAdNetwork network(SECOND_NAME);
    return network;
}
void AdNetworks::Pump(double now) {
    First().Pump(now);
    Second().Pump(now);
}
void AdNetworks::Reset() {
    First().Reset();
    Second().Reset();
}

} // namespace Crashmoor
