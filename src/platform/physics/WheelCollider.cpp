/*
 * Registers a wheel with the physics world while it is enabled and reports its last ground contact
 * and visible pose.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/physics/PhysicsWorld.h"

namespace Crashmoor {

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    if (_physics) _physics->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    // Starts fully extended, as a wheel hanging free.
    _extension = _suspensionDistance;
    PhysicsWorld::Of(GetWorld()).AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (_physics) _physics->RemoveWheel(*this);
    _grounded = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    const Quaternion mount = t.Rotation();
    position = t.TransformPoint(_center) - (mount * Vec3::Up) * _extension;
    // Applied from right to left: spin about the axle, then steer, then the mount. Spinning first
    // makes the axle turn with the steering.
    rotation = mount * glm::angleAxis(_steerAngle * DEG_TO_RAD, Vec3::Up) * glm::angleAxis(_spinAngle, Vec3::Right);
}

} // namespace Crashmoor
