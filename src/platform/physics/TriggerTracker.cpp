/*
 * Groups a step's contact points into pairs of trigger and collider and compares them with the
 * pairs of the step before to find enters and exits. The calls go in order: Begin, AddPoint for
 * the contacts, End, then Dispatch. End builds the new pair list from sorted points, so _active
 * stays sorted by key and both lists can be walked in a single pass.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"

#include <algorithm>

namespace Crashmoor {

TriggerTracker::TriggerTracker() {
    _points.reserve(256);
    _active.reserve(128);
    _next.reserve(128);
    _events.reserve(128);
}

void TriggerTracker::Begin() { _points.clear(); }

void TriggerTracker::AddPoint(Collider& trigger, Collider& other, float separation) {
    // The trigger's id takes the high 32 bits: trigger 2 with collider 5 gives 0x200000005, and
    // the swapped pair gets a different key.
    _points.push_back(Point{(uint64_t(trigger._id) << 32) | other._id, &trigger, &other, separation});
}

void TriggerTracker::End() {
    // Points of one pair differ only in separation, so the order among them does not matter.
    std::sort(_points.begin(), _points.end(), [](const Point& x, const Point& y) { return x.key < y.key; });
    _next.clear();
    _events.clear();
    size_t previous = 0;
    for (size_t start = 0; start < _points.size();) {
        const uint64_t key = _points[start].key;
        size_t end = start;
        float closest = _points[start].separation;
        while (end < _points.size() && _points[end].key == key) closest = std::min(closest, _points[end++].separation);
        while (previous < _active.size() && _active[previous].key < key) _events.push_back({false, _active[previous++]});
        // Active pairs with smaller keys had no point this step and are already queued as exits,
        // so the next one either matches or lies ahead.
        const bool wasInside = previous < _active.size() && _active[previous].key == key;
        // Entering needs a separation of 0 or less, staying allows KEEP_DISTANCE. At 0.005 m a
        // pair already inside stays but a new one does not enter, which prevents flicker at the
        // surface.
        const bool inside = closest <= (wasInside ? KEEP_DISTANCE : 0.0f);
        if (inside) {
            const Pair pair{key, _points[start].trigger, _points[start].other};
            if (!wasInside) _events.push_back({true, pair});
            _next.push_back(pair);
        } else if (wasInside) {
            _events.push_back({false, _active[previous]});
        }
        if (wasInside) ++previous;
        start = end;
    }
    while (previous < _active.size()) _events.push_back({false, _active[previous++]});
    // Swapping keeps both buffers' capacity for the next step.
    std::swap(_active, _next);
}

void TriggerTracker::Dispatch() {
    for (size_t i = 0; i < _events.size(); ++i) {
        const Event& e = _events[i];
        Collider* trigger = e.pair.trigger.Get();
        Collider* other = e.pair.other.Get();
        if (!trigger || !other) continue;
        auto alive = [&e] { return e.pair.trigger && e.pair.other; };
        const bool enter = e.enter;
        // Each call re-resolves the collider it passes, as an earlier hook may have destroyed it.
        auto toTrigger = [&](Component& c) {
            Collider& seen = *e.pair.other.Get();
            enter ? c.OnTriggerEnter(seen) : c.OnTriggerExit(seen);
        };
        if (!_sender.Send(*trigger, toTrigger, alive)) continue;
        other = e.pair.other.Get();
        if (!other) continue;
        auto toOther = [&](Component& c) {
            Collider& seen = *e.pair.trigger.Get();
            enter ? c.OnTriggerEnter(seen) : c.OnTriggerExit(seen);
        };
        _sender.Send(*other, toOther, alive);
    }
}

} // namespace Crashmoor
