#pragma once
// MassProperties: centre of mass and principal inertia of a body made of collider shapes of
// uniform density. Internal to the physics layer.
//
// Each part is a convex shape at a pose in the body object's frame, with its volume; a
// part's share of the mass is its share of the volume. The result is the body frame Bullet
// simulates: its origin is the centre of mass (the given one, or the volume-weighted centre
// of the parts) and its axes are the principal axes, along which the inertia is diagonal.
// A body with no parts is treated as a solid sphere of radius 0.5 m at the given centre.

#include "platform/core/Math.h"

#include <optional>
#include <span>

class btCollisionShape;

namespace Crashmoor {

struct MassPart {
    const btCollisionShape* shape = nullptr;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float volume = 0.0f;
};

struct MassFrame {
    Vector3 centerOfMass{0.0f};                    // in the object's frame
    Quaternion principalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 inertia{1.0f};                         // kg m^2 about the principal axes
};

MassFrame ComputeMassFrame(std::span<const MassPart> parts, float mass, const std::optional<Vector3>& centerOfMass);

} // namespace Crashmoor
