#pragma once
// ContactPoint: one point of a physical contact, as seen from one side of it.
//
// `normal` points from the other collider towards this one (the direction the contact
// pushes this side); `separation` is the distance between the two surfaces at the point
// (negative while they overlap, slightly positive for a contact found just before the
// surfaces meet). Colliders are safe references: they read as null once destroyed.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class Collider;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

} // namespace Crashmoor
