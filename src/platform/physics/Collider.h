#pragma once
// Collider: the base of every collision shape component (box, sphere, capsule, mesh).
//
// A collider belongs to the nearest enabled Rigidbody on its own object or an ancestor and
// becomes one child of that body's compound shape, placed where its object sits relative to
// the body's object; a collider with no body is static. Colliders and bodies may be added in
// any order and objects reparented at any time: the physics world sorts out who belongs to
// whom before its next step (or query). A trigger collider does not collide; it reports
// bodies entering and leaving it (OnTriggerEnter/Exit), riding along with its body if it has
// one.
//
// Sizes are metres in the collider object's local space and follow its scale. Friction is a
// coefficient (0 slides freely), bounciness is 0 (dead) to 1 (elastic); two touching
// colliders use the averages of theirs. The collider's layer is its object's layer.
// Changing a shape, the trigger flag or the layer takes effect at the next step.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsOwner.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Crashmoor {

template <class T>
class Fields;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);
    // Offset of the shape's centre from the object's origin, in the object's local space.
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The body this collider is part of (or rides on, for a trigger); null when static or
    // not in a physics world.
    Rigidbody* AttachedRigidbody() const { return _attached; }
    // World-space axis-aligned bounds of the shape as the physics world last placed it (of
    // the object's current pose when the collider is not in a physics world yet).
    Bounds GetBounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Where the shape is used: static colliders may be concave, others must be convex.
    enum class ShapeUse : uint8_t { Static, Body, Trigger };
    // Makes the Bullet shape for the current authored size and the object's scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, ShapeUse use) const = 0;
    // Volume of the shape in cubic metres at that scale (shares a body's mass by volume).
    virtual float Volume(const Vector3& scale) const = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged();
    // Registers the fields every collider has (for the subclasses' Describe).
    template <class C>
    static void DescribeCollider(Fields<C>& f);

    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    Vector3 _center{0.0f};

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class PhysicsQueries;
    friend class CollisionFilter;
    friend class ContactTracker;
    friend class TriggerTracker;

    // The shape's pose in world space, from the object's transform (scale kept out).
    void WorldPose(Vector3& position, Quaternion& rotation) const;
    btCollisionShape* EnsureShape(ShapeUse use);
    void DropShape();

    PhysicsWorld* _physics = nullptr;   // the world it is registered with
    Rigidbody* _attached = nullptr;     // body it is part of or rides on
    uint32_t _id = 0;                   // stable per world, in registration order
    int _layer = 0;
    uint64_t _syncedVersion = 0;        // transform version the physics pose matches
    bool _pendingAttach = false;        // waits for the world to place it
    bool _inCompound = false;
    ShapeUse _shapeUse = ShapeUse::Static;
    Vector3 _builtScale{1.0f};
    // Pose relative to the body's object frame (attached) or the world (static).
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object; // own object of a static or trigger collider
    bool _objectInWorld = false;
    PhysicsOwner _owner;
};

} // namespace Crashmoor
