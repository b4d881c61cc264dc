#pragma once
// TriggerTracker: turns Bullet's contact points between a trigger and another collider into
// OnTriggerEnter and OnTriggerExit events. Internal to the physics layer.
//
// A collider enters a trigger when their shapes overlap after a step and leaves when they
// stop overlapping (beyond KEEP_DISTANCE), whatever moved them: a body, a kinematic move or a
// teleport by game code. Both sides hear it: the trigger's object (and its body's) gets the
// other collider, the other collider's object (and its body's) gets the trigger. A collider
// that leaves the world (disabled, deactivated) ends its stays; an exit is sent only while
// both colliders still exist. Steady state allocates nothing.

#include "platform/core/Ref.h"
#include "platform/physics/HookSender.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

class Collider;

class TriggerTracker {
public:
    static constexpr float KEEP_DISTANCE = 0.01f;

    TriggerTracker();

    void Begin();
    void AddPoint(Collider& trigger, Collider& other, float separation);
    void End();
    void Dispatch();

    size_t ActiveCount() const { return _active.size(); }

private:
    struct Point {
        uint64_t key;
        Collider* trigger;
        Collider* other;
        float separation;
    };
    struct Pair {
        uint64_t key;
        Ref<Collider> trigger, other;
    };
    struct Event {
        bool enter;
        Pair pair;
    };

    std::vector<Point> _points;
    std::vector<Pair> _active, _next;
    std::vector<Event> _events;
    HookSender _sender;
};

} // namespace Crashmoor
