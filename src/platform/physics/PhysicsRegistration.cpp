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
    f.Add("vertices", &PhysicsMesh::vertices).Add("indices", &PhysicsMesh::indices);
}

void WheelFrictionCurve::Describe(Fields<WheelFrictionCurve>& f) {
    f.Add("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Add("extremumValue", &WheelFrictionCurve::extremumValue)
        .Add("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Add("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Add("stiffness", &WheelFrictionCurve::stiffness);
}

template <class C>
void Collider::DescribeCollider(Fields<C>& f) {
    f.Add("_isTrigger", &C::_isTrigger)
        .Add("_friction", &C::_friction)
        .Add("_bounciness", &C::_bounciness)
        .Add("_center", &C::_center);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    DescribeCollider(f);
    f.Add("_size", &BoxCollider::_size);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    DescribeCollider(f);
    f.Add("_radius", &SphereCollider::_radius);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    DescribeCollider(f);
    f.Add("_radius", &CapsuleCollider::_radius).Add("_height", &CapsuleCollider::_height).Add("_direction", &CapsuleCollider::_direction);
}

void MeshCollider::Describe(Fields<MeshCollider>& f) {
    DescribeCollider(f);
    f.Add("_mesh", &MeshCollider::_mesh).Add("_convex", &MeshCollider::_convex);
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Add("_mass", &Rigidbody::_mass)
        .Add("_drag", &Rigidbody::_drag)
        .Add("_angularDrag", &Rigidbody::_angularDrag)
        .Add("_useGravity", &Rigidbody::_useGravity)
        .Add("_isKinematic", &Rigidbody::_isKinematic)
        .Add("_continuousCollision", &Rigidbody::_continuousCollision)
        .Add("_maxAngularVelocity", &Rigidbody::_maxAngularVelocity)
        .Add("_centerOfMass", &Rigidbody::_centerOfMass);
}

void WheelCollider::Describe(Fields<WheelCollider>& f) {
    f.Add("_radius", &WheelCollider::_radius)
        .Add("_mass", &WheelCollider::_mass)
        .Add("_suspensionDistance", &WheelCollider::_suspensionDistance)
        .Add("_spring", &WheelCollider::_spring)
        .Add("_damper", &WheelCollider::_damper)
        .Add("_targetPosition", &WheelCollider::_targetPosition)
        .Add("_forceAppPointDistance", &WheelCollider::_forceAppPointDistance)
        .Add("_center", &WheelCollider::_center)
        .Add("_forwardFriction", &WheelCollider::_forwardFriction)
        .Add("_sidewaysFriction", &WheelCollider::_sidewaysFriction)
        .Add("_wheelDampingRate", &WheelCollider::_wheelDampingRate);
}

void RegisterPhysicsTypes() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<WheelCollider>("WheelCollider");
}

} // namespace Crashmoor
