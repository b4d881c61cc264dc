/*
 * Turns the authored radius, height and axis into Bullet capsules, whose height argument covers
 * only the straight part between the caps. BuildShape and Volume both go through Scaled, so the
 * collision shape and the mass share agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>

namespace Crashmoor {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// Expects a non-negative scale. With radius 0.5, height 2, axis 1 and scale (1, 2, 3), the radius
// becomes 1.5 and the cylinder 2 * 2 - 3 = 1. A capsule too short for its caps gets cylinder 0.
void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& cylinder) const {
    const int axis = std::clamp(_direction, 0, 2);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(std::fabs(_radius) * across, 1e-4f);
    cylinder = std::max(std::fabs(_height) * scale[axis] - 2.0f * radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, ShapeUse) const {
    float radius, cylinder;
    Scaled(scale, radius, cylinder);
    switch (std::clamp(_direction, 0, 2)) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float radius, cylinder;
    Scaled(scale, radius, cylinder);
    const float pi = 3.14159265f;
    return pi * radius * radius * cylinder + 4.0f / 3.0f * pi * radius * radius * radius;
}

} // namespace Crashmoor
