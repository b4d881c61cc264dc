/*
 * Supplies a sphere's Bullet shape and its volume from one shared scaled radius, so collision size
 * and mass agree.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>

namespace Crashmoor {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero radius from producing an
    // empty sphere.
    return std::max(std::fabs(_radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, ShapeUse) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

} // namespace Crashmoor
