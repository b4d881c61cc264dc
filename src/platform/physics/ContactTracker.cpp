/*
 * Groups one step's contact points by collider pair and walks them alongside the pairs left
 * touching by the previous step, turning the differences into begin and end events. Begin()
 * empties the point list, AddPoint() fills it, End() works out the events and Dispatch() calls the
 * hooks, in that order. The active and approaching lists carry over from one End() to the next and
 * stay sorted by key, which the merge walk and the binary search rely on.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <span>

namespace Crashmoor {

ContactTracker::ContactTracker() {
    _points.reserve(1024);
    _active.reserve(256);
    _next.reserve(256);
    _approaching.reserve(64);
    _nextApproaching.reserve(64);
    _events.reserve(256);
    _eventPoints.reserve(1024);
    _sidePoints.reserve(MAX_EVENT_POINTS);
    _lastPoints.reserve(1024);
}

void ContactTracker::Begin() {
    _points.clear();
    _order = 0;
}

// The lower id becomes the first side, so a pair has one key whichever way round it is reported.
// Ids 7 and 3 are swapped, the normal is negated to point towards 3, and the key is 3 * 2^32 + 7 =
// 12884901895. The stored pointers are raw and must stay valid until End() has run.
void ContactTracker::AddPoint(Collider& a, Collider& b, const Vector3& point, const Vector3& normal, float separation,
                              float impulse) {
    Collider* first = &a;
    Collider* second = &b;
    Vector3 n = normal;
    if (a._id > b._id) {
        std::swap(first, second);
        n = -n;
    }
    const uint64_t key = (uint64_t(first->_id) << 32) | second->_id;
    _points.push_back(Point{key, _order++, first, second, point, n, separation, impulse});
}

void ContactTracker::EmitEnd(const Pair& pair) {
    Event e;
    e.begin = false;
    e.pair = pair;
    _events.push_back(e);
}

namespace {
// A side without a body counts as zero, so for a car hitting a bare wall this is the car's own
// velocity.
Vector3 RelativeVelocity(const Collider& a, const Collider& b) {
    const Rigidbody* ba = a.AttachedRigidbody();
    const Rigidbody* bb = b.AttachedRigidbody();
    return (ba ? ba->VelocityBeforeStep() : Vec3::Zero) - (bb ? bb->VelocityBeforeStep() : Vec3::Zero);
}
} // namespace

void ContactTracker::End() {
    // std::sort is not stable; the arrival number breaks ties so that a pair's points keep the
    // order in which they were added.
    std::sort(_points.begin(), _points.end(),
              [](const Point& x, const Point& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    _next.clear();
    _nextApproaching.clear();
    _events.clear();
    _eventPoints.clear();
    _lastPoints.clear();

    size_t previous = 0;
    for (size_t start = 0; start < _points.size();) {
        const uint64_t key = _points[start].key;
        size_t end = start;
        bool begins = false, keeps = false;
        Vector3 impulse(0.0f);
        while (end < _points.size() && _points[end].key == key) {
            const Point& p = _points[end];
            const bool pushed = p.impulse > 0.0f;
            // With an impulse, a point 0.015 apart begins a touch, while one 0.05 apart does not,
            // though it would keep an existing touch alive. Without an impulse, 0.015 only keeps.
            begins |= p.separation <= 0.0f || (pushed && p.separation <= KEEP_DISTANCE);
            keeps |= pushed || p.separation <= KEEP_DISTANCE;
            impulse += p.normal * p.impulse;
            ++end;
        }
        while (previous < _active.size() && _active[previous].key < key) EmitEnd(_active[previous++]);
        const bool wasActive = previous < _active.size() && _active[previous].key == key;
        const Point& p0 = _points[start];
        if (wasActive ? keeps : begins) {
            Pair pair{key, p0.a, p0.b, p0.a->AttachedRigidbody(), p0.b->AttachedRigidbody()};
            if (!wasActive) {
                Event e;
                e.begin = true;
                e.pair = pair;
                e.impulse = impulse;
                e.relativeVelocity = RelativeVelocity(*p0.a, *p0.b);
                // Braked on the way in during the step before: that is part of this hit.
                auto approach = std::lower_bound(_approaching.begin(), _approaching.end(), key,
                                                 [](const Approach& x, uint64_t k) { return x.key < k; });
                // The earlier step's velocity replaces the current one because the braking has
                // already reduced it.
                if (approach != _approaching.end() && approach->key == key) {
                    e.impulse += approach->impulse;
                    e.relativeVelocity = approach->relativeVelocity;
                }
                e.first = static_cast<uint32_t>(_eventPoints.size());
                // Only the listed points are capped; the impulse above sums every point of the
                // pair.
                for (size_t i = start; i < end && e.count < MAX_EVENT_POINTS; ++i, ++e.count) {
                    const Point& p = _points[i];
                    _eventPoints.push_back(ContactPoint{p.point, p.normal, p.separation, p.a, p.b});
                }
                _events.push_back(e);
            }
            _next.push_back(pair);
            for (size_t i = start; i < end; ++i) _lastPoints.push_back(_points[i].point);
        } else {
            if (wasActive) EmitEnd(_active[previous]);
            // Kept for the next End() only, since the list is rebuilt on each call.
            if (!wasActive && impulse != Vec3::Zero)
                _nextApproaching.push_back(Approach{key, impulse, RelativeVelocity(*p0.a, *p0.b)});
        }
        // Step past the matched pair, or the loops that end skipped pairs would end it as well.
        if (wasActive) ++previous;
        start = end;
    }
    while (previous < _active.size()) EmitEnd(_active[previous++]);
    std::swap(_active, _next);
    std::swap(_approaching, _nextApproaching);
}

// Sends each event to the first collider's side, then to the second's with everything mirrored.
// End events carry no points and zero impulse and velocity.
void ContactTracker::Dispatch() {
    for (size_t i = 0; i < _events.size(); ++i) {
        const Event& e = _events[i];
        Collider* a = e.pair.a.Get();
        Collider* b = e.pair.b.Get();
        if (!a || !b) continue;
        auto alive = [&e] { return e.pair.a && e.pair.b; };

        const std::span<const ContactPoint> fromA(_eventPoints.data() + e.first, e.count);
        const Collision seenByA(e.pair.b, e.pair.bodyB, e.impulse, e.relativeVelocity, fromA);
        const bool begin = e.begin;
        auto hookA = [&](Component& c) { begin ? c.OnCollisionEnter(seenByA) : c.OnCollisionExit(seenByA); };
        // False means a hook destroyed one of the two colliders, so the other side is not told.
        if (!_sender.Send(*a, hookA, alive)) continue;

        b = e.pair.b.Get();
        if (!b) continue;
        _sidePoints.clear();
        for (const ContactPoint& p : fromA)
            _sidePoints.push_back(ContactPoint{p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
        const Collision seenByB(e.pair.a, e.pair.bodyA, -e.impulse, -e.relativeVelocity,
                                std::span<const ContactPoint>(_sidePoints.data(), _sidePoints.size()));
        auto hookB = [&](Component& c) { begin ? c.OnCollisionEnter(seenByB) : c.OnCollisionExit(seenByB); };
        _sender.Send(*b, hookB, alive);
    }
}

} // namespace Crashmoor
