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
    _events.reserve(256);
    _eventPoints.reserve(1024);
    _sidePoints.reserve(MAX_EVENT_POINTS);
    _lastPoints.reserve(1024);
}

void ContactTracker::Begin() {
    _points.clear();
    _order = 0;
}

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

void ContactTracker::End() {
    std::sort(_points.begin(), _points.end(),
              [](const Point& x, const Point& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    _next.clear();
    _events.clear();
    _eventPoints.clear();
    _lastPoints.clear();

    size_t previous = 0;
    for (size_t start = 0; start < _points.size();) {
        const uint64_t key = _points[start].key;
        size_t end = start;
        bool begins = false, keeps = false;
        while (end < _points.size() && _points[end].key == key) {
            const Point& p = _points[end];
            begins |= p.impulse > 0.0f || p.separation <= 0.0f;
            keeps |= p.impulse > 0.0f || p.separation <= KEEP_DISTANCE;
            ++end;
        }
        while (previous < _active.size() && _active[previous].key < key) EmitEnd(_active[previous++]);
        const bool wasActive = previous < _active.size() && _active[previous].key == key;
        const bool touching = wasActive ? keeps : begins;
        if (touching) {
            const Point& p0 = _points[start];
            Pair pair{key, p0.a, p0.b, p0.a->AttachedRigidbody(), p0.b->AttachedRigidbody()};
            if (!wasActive) {
                Event e;
                e.begin = true;
                e.pair = pair;
                e.first = static_cast<uint32_t>(_eventPoints.size());
                for (size_t i = start; i < end; ++i) {
                    const Point& p = _points[i];
                    e.impulse += p.normal * p.impulse;
                    if (e.count < MAX_EVENT_POINTS) {
                        _eventPoints.push_back(ContactPoint{p.point, p.normal, p.separation, p.a, p.b});
                        ++e.count;
                    }
                }
                const Rigidbody* ba = p0.a->AttachedRigidbody();
                const Rigidbody* bb = p0.b->AttachedRigidbody();
                e.relativeVelocity = (ba ? ba->_velocityBeforeStep : Vec3::Zero) - (bb ? bb->_velocityBeforeStep : Vec3::Zero);
                _events.push_back(e);
            }
            _next.push_back(pair);
            for (size_t i = start; i < end; ++i) _lastPoints.push_back(_points[i].point);
        } else if (wasActive) {
            EmitEnd(_active[previous]);
        }
        if (wasActive) ++previous;
        start = end;
    }
    while (previous < _active.size()) EmitEnd(_active[previous++]);
    std::swap(_active, _next);
}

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
