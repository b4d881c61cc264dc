#pragma once
// CollisionFilter: decides which Bullet objects may touch, and with what material. Internal.
//
// Pairs are allowed when the layer matrix lets some layer of one object touch some layer of
// the other, they do not belong to the same body, and something can move: a solid pair needs
// a dynamic body on one side, a trigger pair a body (dynamic or kinematic) on one side;
// triggers never pair with triggers. Inside compound shapes each child collider is checked
// by its own layer. New contact points get the average friction and bounciness of the two
// colliders; bounciness fades out with impact speed (full below BOUNCE_FULL_SPEED, none above
// BOUNCE_NONE_SPEED, metres per second), so fast rams do not throw cars into the air.
// Objects that carry no PhysicsOwner fall back to Bullet's own group and mask test.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;
class btCollisionObjectWrapper;
class btCollisionShape;

namespace Crashmoor {

class Collider;
struct PhysicsOwner;

class CollisionFilter : public btOverlapFilterCallback {
public:
    static constexpr float BOUNCE_FULL_SPEED = 4.0f;
    static constexpr float BOUNCE_NONE_SPEED = 16.0f;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    static bool Allows(const PhysicsOwner& a, const PhysicsOwner& b);
    static const PhysicsOwner* OwnerOf(const btCollisionObject* object);
    // The collider a shape belongs to (null for shapes Bullet makes on the fly, like triangles).
    static Collider* ColliderOfShape(const btCollisionShape* shape);
    // The collider behind a wrapper of Bullet's narrowphase (compound children included).
    static Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper);
    // Whether two colliders' own layers may touch (used for the children of compounds).
    static bool ChildLayersCollide(const Collider& a, const Collider& b);
    static float CombinedFriction(const Collider* a, const Collider* b);
    static float CombinedBounciness(const Collider* a, const Collider* b, float impactSpeed);
    // Installs Bullet's process-wide callbacks (child shape pairs, new contact points). Idempotent.
    static void InstallCallbacks();
};

} // namespace Crashmoor
