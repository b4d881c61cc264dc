#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half-extents (metres).
// Colliders report their world bounds with it; the hit-zone test of a car reads it.

#include "platform/core/Math.h"

namespace Crashmoor {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f}; // half the size along each world axis

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

} // namespace Crashmoor
