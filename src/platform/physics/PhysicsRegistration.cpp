/*
 * Lists the members of the physics types that are exposed through Fields, and registers the
 * component classes by name. Each Describe passes its members to the Fields object one at a time;
 * the box, sphere, capsule and mesh colliders first call DescribeCollider for the settings they
 * share. RegisterPhysicsTypes has to be called explicitly, as nothing here registers itself at
 * start-up.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void PhysicsMesh::Describe(Fields<PhysicsMesh>& f) {
    CM_FIELD(f, vertices);
    CM_FIELD(f, indices);
}

void WheelFrictionCurve::Describe(Fields<WheelFrictionCurve>& f) {
    CM_FIELD(f, extremumSlip);
    CM_FIELD(f, extremumValue);
    CM_FIELD(f, asymptoteSlip);
    CM_FIELD(f, asymptoteValue);
    CM_FIELD(f, stiffness);
}

// A template so that the shared members are listed against the Fields of the concrete collider.
// Its body is in this source file, so a collider described in another one could not instantiate it
// from there.
template <class C>
void Collider::DescribeCollider(Fields<C>& f) {
    CM_FIELD(f, _isTrigger);
    CM_FIELD(f, _friction);
    CM_FIELD(f, _bounciness);
    CM_FIELD(f, _center);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    DescribeCollider(f);
    CM_FIELD(f, _size);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    DescribeCollider(f);
    CM_FIELD(f, _radius);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    DescribeCollider(f);
    CM_FIELD(f, _radius);
    CM_FIELD(f, _height);
    CM_FIELD(f, _direction);
}

void MeshCollider::Describe(Fields<MeshCollider>& f) {
    DescribeCollider(f);
    CM_FIELD(f, _mesh);
    CM_FIELD(f, _convex);
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    CM_FIELD(f, _mass);
    CM_FIELD(f, _drag);
    CM_FIELD(f, _angularDrag);
    CM_FIELD(f, _useGravity);
    CM_FIELD(f, _isKinematic);
    CM_FIELD(f, _continuousCollision);
    CM_FIELD(f, _maxAngularVelocity);
    CM_FIELD(f, _centerOfMass);
}

// Does not go through DescribeCollider, so it lists its own _center and has no trigger, friction
// or bounciness entries.
void WheelCollider::Describe(Fields<WheelCollider>& f) {
    CM_FIELD(f, _radius);
    CM_FIELD(f, _mass);
    CM_FIELD(f, _suspensionDistance);
    CM_FIELD(f, _spring);
    CM_FIELD(f, _damper);
    CM_FIELD(f, _targetPosition);
    CM_FIELD(f, _forceAppPointDistance);
    CM_FIELD(f, _center);
    CM_FIELD(f, _forwardFriction);
    CM_FIELD(f, _sidewaysFriction);
    CM_FIELD(f, _wheelDampingRate);
}

// A new component needs a line here as well as a Describe. PhysicsMesh and WheelFrictionCurve have
// a Describe but are not registered as components.
void RegisterPhysicsTypes() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<WheelCollider>("WheelCollider");
}

} // namespace Crashmoor
