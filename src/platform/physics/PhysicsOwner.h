#pragma once
// PhysicsOwner: what the physics layer hangs on each Bullet collision object it creates, so
// that Bullet's callbacks and manifolds lead back to the game's components. Internal.
//
// A body's compound object carries its Rigidbody; a static or trigger collider's own object
// carries the Collider (and, for a trigger that rides on a body, that body too). The layer
// bits are refreshed whenever the object is rebuilt; the broadphase filter reads only this.

#include <cstdint>

namespace Crashmoor {

class Collider;
class Rigidbody;

struct PhysicsOwner {
    Rigidbody* body = nullptr;     // the body of the object (or the body a trigger rides on)
    Collider* collider = nullptr;  // the collider owning the object; null for a body's compound
    uint32_t layers = 0;           // layer bits of the colliders in the object
    uint32_t collidesWith = 0;     // the layers those colliders may touch
    bool trigger = false;
    bool dynamic = false;          // moved by the solver (a non-kinematic body)
    bool moving = false;           // belongs to a body, dynamic or kinematic
};

} // namespace Crashmoor
