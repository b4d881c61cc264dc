#pragma once
// RaycastHit: what a ray or sphere cast found: the point and surface normal of the hit
// (world space), the distance travelled along the cast (metres), the collider hit and its
// rigid body (null for a static collider).

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
};

} // namespace Crashmoor
