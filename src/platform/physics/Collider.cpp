/*
 * Keeps a collider registered with its physics world while enabled and builds its Bullet shape on
 * demand. Setters route geometry changes through ShapeChanged, EnsureShape caches the result by
 * use and scale, and GetBounds measures whichever placement currently applies.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace Crashmoor {

Collider::Collider() = default;

Collider::~Collider() {
    // OnDisable has normally taken it out already; never leave Bullet holding this shape.
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

// Needs no rebuild: friction and bounciness are not part of the shape.
void Collider::SetFriction(float friction) { _friction = friction; }
void Collider::SetBounciness(float bounciness) { _bounciness = bounciness; }

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

// EnsureShape compares only use and scale, so without a world to notify, the cached shape must go
// or an old size would be reused.
void Collider::ShapeChanged() {
    if (_physics) {
        _physics->ColliderChanged(*this);
    } else {
        DropShape();
    }
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    rotation = t.Rotation();
    // The centre is scaled first and then rotated, because it is given in the object's local
    // space.
    position = t.Position() + rotation * (t.LossyScale() * _center);
}

btCollisionShape* Collider::EnsureShape(ShapeUse use) {
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    if (_shape && use == _shapeUse && scale == _builtScale) return _shape.get();
    _shape = BuildShape(scale, use);
    _shape->setUserPointer(this);
    _shapeUse = use;
    _builtScale = scale;
    // The assignment above destroyed the previous shape, so the object must be pointed at the new
    // one.
    if (_object) _object->setCollisionShape(_shape.get());
    return _shape.get();
}

void Collider::DropShape() {
    // Bullet's object lets go of the shape before it is freed.
    if (_object) _object->setCollisionShape(nullptr);
    _shape.reset();
}

Bounds Collider::GetBounds() const {
    btVector3 min, max;
    if (_shape && _object && _objectInWorld) {
        _shape->getAabb(_object->getWorldTransform(), min, max);
    } else if (_shape && _inCompound && _attached && _attached->BodyIfCreated()) {
        const btRigidBody& body = *_attached->BodyIfCreated();
        // Bullet places a body at its centre of mass, while the local pose is relative to the
        // body's object. Undoing the centre-of-mass pose bridges the two: unrotated, a body at (5,
        // 3, 0) with centre of mass (0, 1, 0) gives an object origin of (5, 2, 0).
        const btTransform objectFrame = body.getWorldTransform() *
                                        ToBullet(_attached->_comPosition, _attached->_comRotation).inverse();
        _shape->getAabb(objectFrame * ToBullet(_localPosition, _localRotation), min, max);
    } else {
        // Not placed yet: measure a shape made for the object's current pose.
        Vector3 position;
        Quaternion rotation;
        WorldPose(position, rotation);
        const auto shape = BuildShape(glm::abs(GetTransform().LossyScale()), ShapeUse::Static);
        shape->getAabb(ToBullet(position, rotation), min, max);
    }
    return Bounds::FromMinMax(ToVector3(min), ToVector3(max));
}

} // namespace Crashmoor
