#pragma once
// ContactTracker: turns Bullet's contact points into contact begin and end events between
// pairs of solid colliders. Internal to the physics layer.
//
// After each step the world feeds it every manifold point; the tracker groups them by
// collider pair and compares with the pairs touching after the previous step. A pair begins
// touching when one of its points overlaps, or took an impulse within KEEP_DISTANCE, and
// keeps touching while one took an impulse or lies within KEEP_DISTANCE (so a car resting or
// grinding on a wall does not flicker). A fast body is braked by a speculative point one step
// before it touches; that impulse is part of the hit and is added to the begin that follows.
// A begin carries the total impulse on each side, the relative velocity before the hit and
// the points. Pairs whose colliders left the world simply end; an end is only sent while both
// colliders still exist. Steady state allocates nothing.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/HookSender.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

class Collider;
class Rigidbody;

class ContactTracker {
public:
    static constexpr float KEEP_DISTANCE = 0.02f;
    static constexpr size_t MAX_EVENT_POINTS = 16;

    ContactTracker();

    void Begin();
    // One manifold point; `normal` points from b towards a.
    void AddPoint(Collider& a, Collider& b, const Vector3& point, const Vector3& normal, float separation, float impulse);
    void End();
    void Dispatch();

    size_t ActiveCount() const { return _active.size(); }
    // The contact points of the pairs touching after the last step (for debug lines).
    const std::vector<Vector3>& LastPoints() const { return _lastPoints; }

private:
    struct Point {
        uint64_t key;
        uint32_t order;
        Collider* a;
        Collider* b;
        Vector3 point;
        Vector3 normal; // towards a
        float separation;
        float impulse;
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
    };
    // Impulse taken by a pair that has not touched yet (a speculative point braking it).
    struct Approach {
        uint64_t key;
        Vector3 impulse{0.0f};          // on a
        Vector3 relativeVelocity{0.0f}; // before that step
    };
    struct Event {
        bool begin;
        Pair pair;
        Vector3 impulse{0.0f};          // on a
        Vector3 relativeVelocity{0.0f}; // of a against b
        uint32_t first = 0, count = 0;  // points in _eventPoints, seen from a
    };

    void EmitEnd(const Pair& pair);

    std::vector<Point> _points;
    std::vector<Pair> _active, _next;
    std::vector<Approach> _approaching, _nextApproaching;
    std::vector<Event> _events;
    std::vector<ContactPoint> _eventPoints;
    std::vector<ContactPoint> _sidePoints;
    std::vector<Vector3> _lastPoints;
    uint32_t _order = 0;
    HookSender _sender;
};

} // namespace Crashmoor
