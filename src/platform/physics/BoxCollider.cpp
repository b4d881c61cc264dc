#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>

namespace Crashmoor {
namespace {
// Bullet keeps a margin inside a box's faces; thin boxes get a thinner one.
constexpr float BOX_MARGIN = 0.04f;
constexpr float MIN_HALF_EXTENT = 1e-4f;
} // namespace

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, ShapeUse) const {
    const Vector3 half = glm::max(glm::abs(_size) * scale * 0.5f, Vector3(MIN_HALF_EXTENT));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 2.0f * BOX_MARGIN) box->setMargin(smallest * 0.5f);
    return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = glm::abs(_size) * scale;
    return s.x * s.y * s.z;
}

} // namespace Crashmoor
