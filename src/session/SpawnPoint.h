#pragma once
// SpawnPoint: a place and heading for a car, from a position and rotation or a scene
// transform (its world pose; no transform gives the origin and no turn).

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace Crashmoor {

struct SpawnPoint {
    Vector3 Position{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    SpawnPoint() = default;
    SpawnPoint(const Vector3& position, const Quaternion& rotation) : Position(position), Rotation(rotation) {}
    explicit SpawnPoint(const Transform* t) {
        if (t) {
            Position = t->Position();
            Rotation = t->Rotation();
        }
    }
};

} // namespace Crashmoor
