/*
 * Bridges an object's transform and a Bullet rigid body whose frame sits at the centre of mass,
 * along the principal axes of inertia. Rebuild derives that frame from the colliders, and
 * _comPosition and _comRotation convert between the two poses in PullPose, PushPose,
 * ApplyPendingMove and the pose getters. Continuous forces gather in _force and _torque until
 * IntegrateForces turns them into velocity and clears them, while impulses change the velocity at
 * once. IntegrateForces and PushPose use _body directly, so Body() must have created it first.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {
// Fast bodies are swept when they move more than this fraction of their thinnest half-extent
// in one step, but never later than at this many metres per step.
constexpr float CCD_EXTENT_FRACTION = 0.5f;
constexpr float CCD_MAX_THRESHOLD = 0.25f;
constexpr int BODY_FLAG_MASK = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

btVector3 Cross(const btVector3& a, const btVector3& b) { return a.cross(b); }
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so the world lets go of the body while _body and
    // _compound still exist.
    if (_physics) _physics->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetWorld()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (_physics) _physics->RemoveBody(*this);
}

// Creates the Bullet body on first use, so a velocity set before the object is enabled has
// somewhere to live. The unit inertia and the pose at the object's origin hold only until Rebuild
// supplies the real mass frame.
btRigidBody& Rigidbody::Body() {
    if (!_body) {
        _compound = std::make_unique<btCompoundShape>(false, 4);
        btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(), btVector3(1, 1, 1));
        _body = std::make_unique<btRigidBody>(info);
        _body->setUserPointer(&_owner);
        _body->setActivationState(DISABLE_DEACTIVATION);
        // IntegrateForces adds gravity itself, so Bullet's own must stay off or it would count
        // twice.
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
        _owner.body = this;
        Vector3 p;
        Quaternion q;
        ObjectPose(p, q);
        _body->setCenterOfMassTransform(ToBullet(p, q));
    }
    return *_body;
}

void Rigidbody::ObjectPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    position = t.Position();
    rotation = t.Rotation();
}

void Rigidbody::SetMass(float kilograms) {
    // The floor keeps the divisions by _mass in AddForce and IntegrateForces finite.
    _mass = std::max(kilograms, 1e-6f);
    if (_physics) _physics->BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    // No real step is negative, so this makes the next UpdateDamping recompute.
    _dampingStep = -1.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    _dampingStep = -1.0f;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_physics) _physics->BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const { return _body ? ToVector3(_body->getLinearVelocity()) : Vector3(0.0f); }
void Rigidbody::SetVelocity(const Vector3& velocity) { Body().setLinearVelocity(ToBullet(velocity)); }
Vector3 Rigidbody::AngularVelocity() const { return _body ? ToVector3(_body->getAngularVelocity()) : Vector3(0.0f); }
void Rigidbody::SetAngularVelocity(const Vector3& w) { Body().setAngularVelocity(ToBullet(w)); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!_body) return Vector3(0.0f);
    // Bullet expects the offset from the centre of mass in world axes and returns v + w x r.
    return ToVector3(_body->getVelocityInLocalPoint(ToBullet(worldPoint) - _body->getCenterOfMassPosition()));
}

// An explicitly set centre wins over the one Rebuild computed.
Vector3 Rigidbody::CenterOfMass() const { return _centerOfMass ? *_centerOfMass : _comPosition; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _centerOfMass = local;
    if (_physics) _physics->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    _centerOfMass.reset();
    if (_physics) _physics->BodyChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (_body && _physics) return ToVector3(_body->getCenterOfMassPosition());
    return GetTransform().TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::InertiaTensor() const { return _inertia; }
Quaternion Rigidbody::InertiaTensorRotation() const { return _comRotation; }

void Rigidbody::ResetInertiaTensor() {
    if (_physics) _physics->BodyChanged(*this);
}

Vector3 Rigidbody::Position() const {
    if (!_body || !_physics) return GetTransform().Position();
    // The Bullet pose is object * centre-of-mass frame, so multiplying by the inverse on the right
    // gives back the object's pose.
    const btTransform object = _body->getWorldTransform() * ToBullet(_comPosition, _comRotation).inverse();
    return PositionOf(object);
}

Quaternion Rigidbody::Rotation() const {
    if (!_body || !_physics) return GetTransform().Rotation();
    const btTransform object = _body->getWorldTransform() * ToBullet(_comPosition, _comRotation).inverse();
    return RotationOf(object);
}

// Only stored here; ApplyPendingMove consumes it, and a second call before then replaces the
// first.
void Rigidbody::MovePosition(const Vector3& position) { _movePosition = position; }
void Rigidbody::MoveRotation(const Quaternion& rotation) { _moveRotation = glm::normalize(rotation); }

// ---- Forces ---------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_physics || _isKinematic) return;
    btRigidBody& body = Body();
    // Force and Acceleration wait for IntegrateForces, which multiplies by dt; the other two act
    // at once without it. On 1000 kg, a Force of 5000 over a 0.02 s step adds 0.1 m/s, an Impulse
    // of 5000 adds 5 m/s.
    switch (mode) {
    case ForceMode::Force: _force += force; break;
    // Multiplied by the mass here because IntegrateForces divides by it.
    case ForceMode::Acceleration: _force += force * _mass; break;
    case ForceMode::Impulse: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force / _mass)); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force)); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_physics || _isKinematic) return;
    btRigidBody& body = Body();
    // _inertia holds moments about the principal axes, which are the Bullet body's own axes, so
    // the body's rotation alone takes the tensor to world space.
    const btMatrix3x3 rotation(ToBullet(RotationOf(body.getWorldTransform())));
    const btMatrix3x3 inertiaWorld =
        rotation.scaled(ToBullet(_inertia)) * rotation.transpose(); // R diag(I) R^T
    switch (mode) {
    case ForceMode::Force: _torque += torque; break;
    // Multiplying by the tensor cancels the inverse tensor that IntegrateForces applies, leaving
    // the requested angular acceleration.
    case ForceMode::Acceleration: _torque += ToVector3(inertiaWorld * ToBullet(torque)); break;
    case ForceMode::Impulse:
        body.setAngularVelocity(body.getAngularVelocity() + body.getInvInertiaTensorWorld() * ToBullet(torque));
        break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque)); break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(GetTransform().TransformDirection(localTorque), mode);
}

// Changes the linear velocity by impulse / mass and the spin by the inverse inertia times r x
// impulse. It has no kinematic or world check of its own; AddForceAtPosition makes those before
// calling.
void Rigidbody::AddImpulseAt(const Vector3& impulse, const Vector3& worldPoint) {
    btRigidBody& body = Body();
    const btVector3 r = ToBullet(worldPoint) - body.getCenterOfMassPosition();
    body.setLinearVelocity(body.getLinearVelocity() + ToBullet(impulse) * body.getInvMass());
    body.setAngularVelocity(body.getAngularVelocity() + body.getInvInertiaTensorWorld() * Cross(r, ToBullet(impulse)));
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!_physics || _isKinematic) return;
    // The lever arm starts at the centre of mass, so a force through that point adds no torque.
    const Vector3 r = worldPoint - WorldCenterOfMass();
    switch (mode) {
    case ForceMode::Force:
        _force += force;
        _torque += glm::cross(r, force);
        break;
    case ForceMode::Acceleration:
        _force += force * _mass;
        _torque += glm::cross(r, force * _mass);
        break;
    case ForceMode::Impulse: AddImpulseAt(force, worldPoint); break;
    // Scaled by the mass so the linear velocity changes by exactly the given amount; the spin
    // follows from the same impulse.
    case ForceMode::VelocityChange: AddImpulseAt(force * _mass, worldPoint); break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!_physics || _isKinematic) return;
    const Vector3 com = WorldCenterOfMass();
    const float distance = glm::length(com - centre);
    if (radius > 0.0f && distance >= radius) return;
    // At 2.5 m from a blast of radius 10 the push is 75% of force. A radius of zero or less means
    // full strength at every distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The lowered centre affects the direction only, not the falloff. For a body 4 m away on the
    // level, a modifier of 3 gives a direction of 0.8 outwards and 0.6 up.
    const Vector3 from = centre - Vec3::Up * upwardsModifier;
    Vector3 direction = SafeNormalize(com - from);
    // A body exactly at the lowered centre has no direction away from it, so it is pushed straight
    // up.
    if (direction == Vec3::Zero) direction = Vec3::Up;
    AddForce(direction * (force * falloff), mode);
}

// ---- Stepping (called by the physics world) -------------------------------------------

void Rigidbody::UpdateDamping(float dt) {
    // The power functions below run only when the step or a drag value has changed.
    if (dt == _dampingStep || !_body) return;
    _dampingStep = dt;
    // Our drag removes drag * dt of the velocity per step; Bullet applies (1 - d)^dt.
    auto toBullet = [dt](float drag) {
        // With drag 0.5 and dt 0.02, keep is 0.99 and the result is 1 - 0.99^50, about 0.395;
        // Bullet's (1 - 0.395)^0.02 gives 0.99 again. When drag * dt reaches 1, keep is 0 and the
        // velocity is removed entirely.
        const float keep = std::max(0.0f, 1.0f - drag * dt);
        return dt > 0.0f ? 1.0f - std::pow(keep, 1.0f / dt) : 0.0f;
    };
    _body->setDamping(toBullet(_drag), toBullet(_angularDrag));
}

void Rigidbody::IntegrateForces(float dt, const Vector3& gravity) {
    btRigidBody& body = *_body;
    btVector3 v = body.getLinearVelocity();
    btVector3 w = body.getAngularVelocity();
    // Saved before gravity and the gathered forces change the velocities.
    _velocityBeforeForces = ToVector3(v);
    _angularVelocityBeforeForces = ToVector3(w);
    // Gravity is an acceleration, so the mass does not enter.
    if (_useGravity) v += ToBullet(gravity * dt);
    if (_force != Vec3::Zero) v += ToBullet(_force * (dt / _mass));
    if (_torque != Vec3::Zero) w += body.getInvInertiaTensorWorld() * ToBullet(_torque * dt);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    // Cleared so a force lasts one step; a lasting push has to be added again for each step.
    _force = Vec3::Zero;
    _torque = Vec3::Zero;
}

void Rigidbody::PullPose() {
    Vector3 p;
    Quaternion q;
    ObjectPose(p, q);
    // The inverse of PushPose: the object's pose times the centre-of-mass frame. The velocities
    // are not touched.
    Body().setCenterOfMassTransform(ToBullet(p, q) * ToBullet(_comPosition, _comRotation));
}

void Rigidbody::PushPose() {
    const btTransform object = _body->getWorldTransform() * ToBullet(_comPosition, _comRotation).inverse();
    GetTransform().SetPositionAndRotation(PositionOf(object), RotationOf(object));
}

void Rigidbody::ApplyPendingMove(float dt) {
    if (!_movePosition && !_moveRotation) {
        // Without this a kinematic body would keep the velocity of its last move and go on pushing
        // its contacts while standing still.
        if (_isKinematic && _body) {
            _body->setLinearVelocity(btVector3(0, 0, 0));
            _body->setAngularVelocity(btVector3(0, 0, 0));
        }
        return;
    }
    btRigidBody& body = Body();
    const btTransform current = body.getWorldTransform() * ToBullet(_comPosition, _comRotation).inverse();
    // When only a position or only a rotation was requested, the other part keeps its present
    // value.
    const Vector3 p = _movePosition ? *_movePosition : PositionOf(current);
    const Quaternion q = _moveRotation ? *_moveRotation : RotationOf(current);
    // Cleared so the move is applied once.
    _movePosition.reset();
    _moveRotation.reset();
    const btTransform target = ToBullet(p, q) * ToBullet(_comPosition, _comRotation);
    if (_isKinematic) {
        // A real move: Bullet derives the velocity the solver pushes with from the two poses.
        btVector3 linear, angular;
        // A target 0.1 m away with a dt of 0.02 gives 5 m/s. The division by dt means it must not
        // be zero, and the old pose must be read before the next line overwrites it.
        btTransformUtil::calculateVelocity(body.getWorldTransform(), target, dt, linear, angular);
        body.setWorldTransform(target);
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
    } else {
        // A dynamic body is teleported and keeps the velocities it had.
        body.setCenterOfMassTransform(target);
    }
}

void Rigidbody::RemoveCompoundChild(Collider& collider) {
    if (!collider._inCompound) return;
    // The compound holds raw pointers, so a child has to leave it before its shape is freed.
    if (_compound && collider._shape) _compound->removeChildShape(collider._shape.get());
    collider._inCompound = false;
}

// Works in two passes over the solids: the first gathers shapes, poses and volumes for the mass
// frame, the second places the children relative to that frame, which is unknown until the first
// is done.
void Rigidbody::Rebuild(PhysicsWorld& world) {
    btRigidBody& body = Body();
    _rebuild = false;
    // Taken before the pose changes; the velocity correction below needs it.
    const btVector3 oldCenter = body.getCenterOfMassPosition();

    // The compound is rebuilt from scratch, in the order the colliders joined.
    while (_compound->getNumChildShapes() > 0) _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);
    for (Collider* c : _solids) c->_inCompound = false;

    std::vector<MassPart> parts;
    parts.reserve(_solids.size());
    uint32_t layers = 0;
    for (Collider* c : _solids) {
        btCollisionShape* shape = c->EnsureShape(Collider::ShapeUse::Body);
        PhysicsWorld::RelativePose(c->GetTransform(), GetTransform(), c->_center, c->_localPosition, c->_localRotation);
        parts.push_back(MassPart{shape, c->_localPosition, c->_localRotation, c->Volume(c->_builtScale)});
        // One bit per layer: colliders on layers 0 and 3 give 9.
        layers |= 1u << c->_layer;
    }
    const MassFrame frame = ComputeMassFrame(parts, _mass, _centerOfMass);
    _comPosition = frame.centerOfMass;
    _comRotation = frame.principalRotation;
    _inertia = frame.inertia;

    const btTransform toBody = ToBullet(_comPosition, _comRotation).inverse();
    float thinnest = 1e9f;
    for (Collider* c : _solids) {
        const btTransform child = toBody * ToBullet(c->_localPosition, c->_localRotation);
        _compound->addChildShape(child, c->_shape.get());
        c->_inCompound = true;
        btVector3 min, max;
        // Measured in the shape's own axes, so a rotated child does not look thicker than it is.
        c->_shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        thinnest = std::min({thinnest, float(half.x()), float(half.y()), float(half.z())});
    }
    _compound->recalculateLocalAabb();

    int flags = body.getCollisionFlags() & ~BODY_FLAG_MASK;
    if (_isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body.setMassProps(_mass, ToBullet(_inertia));
    }
    // setMassProps with zero mass marks a body static. Writing the flags afterwards, with the old
    // kind bits cleared, leaves a kinematic body kinematic only.
    body.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

    // Keep the object where it is; the simulated frame moves to the new centre of mass, and
    // the material keeps its velocity.
    Vector3 p;
    Quaternion q;
    ObjectPose(p, q);
    // Must follow setMassProps, as this call also refreshes the world-space inverse inertia from
    // the new values.
    body.setCenterOfMassTransform(ToBullet(p, q) * ToBullet(_comPosition, _comRotation));
    // Adds w x shift: at 2 rad/s, a centre moved 0.5 m across the spin axis changes speed by 1
    // m/s. A newly created body sits at the object's origin, so outside the world the shift could
    // be meaningless.
    if (_inWorld && !_isKinematic) {
        const btVector3 shift = body.getCenterOfMassPosition() - oldCenter;
        body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(shift));
    }

    // A thinnest half-extent of 0.1 m gives 0.05 m; one of 0.8 m would give 0.4 and is capped at
    // 0.25.
    _ccdThreshold = _solids.empty() ? 0.0f : std::min(thinnest * CCD_EXTENT_FRACTION, CCD_MAX_THRESHOLD);
    // Zero turns Bullet's motion test off.
    body.setCcdMotionThreshold(_continuousCollision && !_isKinematic ? _ccdThreshold : 0.0f);
    body.setCcdSweptSphereRadius(0.0f);

    // A body without solids takes its object's layer, clamped because a shift by 32 or more is
    // undefined.
    if (layers == 0) layers = 1u << std::clamp(GetGameObject().Layer(), 0, 31);
    _owner.body = this;
    _owner.collider = nullptr;
    _owner.layers = layers;
    _owner.collidesWith = world.LayerMatrix().MaskOfSet(layers);
    _owner.trigger = false;
    _owner.dynamic = !_isKinematic;
    _owner.moving = true;
    _dampingStep = -1.0f;

    // Comes last, once the new mass frame and pose are in place.
    WheelSolver::ComputeSprungMasses(*this);
}

} // namespace Crashmoor
