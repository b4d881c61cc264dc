/*
 * Combines the mass, position and orientation of a body's parts into one centre of mass and a
 * diagonal inertia with its axes. One pass over the parts finds the centre, and a second sums
 * their inertia about it, so the centre must be settled first.
 */
#include "platform/physics/MassProperties.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>

namespace Crashmoor {
namespace {
constexpr float EMPTY_BODY_RADIUS = 0.5f;
} // namespace

MassFrame ComputeMassFrame(std::span<const MassPart> parts, float mass, const std::optional<Vector3>& centerOfMass) {
    MassFrame frame;
    mass = std::max(mass, 1e-6f);
    float totalVolume = 0.0f;
    Vector3 weightedCenter(0.0f);
    for (const MassPart& p : parts) {
        totalVolume += p.volume;
        weightedCenter += p.position * p.volume;
    }
    // A given centre wins over the computed one. Otherwise volumes 1 and 3 at x = 0 and x = 4 put
    // it at x = 3.
    if (centerOfMass) {
        frame.centerOfMass = *centerOfMass;
    } else if (totalVolume > 0.0f) {
        frame.centerOfMass = weightedCenter / totalVolume;
    }

    // Also guards the division by totalVolume below. The moment is 0.1 * mass, so 1000 kg gives
    // 100 on each axis.
    if (parts.empty() || totalVolume <= 0.0f) {
        const float moment = 0.4f * mass * EMPTY_BODY_RADIUS * EMPTY_BODY_RADIUS;
        frame.inertia = Vector3(moment);
        return frame;
    }

    // Inertia tensor about the centre of mass, in the object's frame.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
        const float partMass = mass * p.volume / totalVolume;
        btVector3 local(0, 0, 0);
        p.shape->calculateLocalInertia(partMass, local);
        const btMatrix3x3 r(ToBullet(p.rotation));
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the part's diagonal inertia from its own axes to the object's, so that the parts
        // can be added.
        tensor = tensor + r * diag * r.transpose();
        // Parallel axes: m (|d|^2 E - d d^T).
        const btVector3 d = ToBullet(p.position - frame.centerOfMass);
        const btScalar dd = d.length2();
        const btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                                -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        tensor = tensor + shift.scaled(btVector3(partMass, partMass, partMass));
    }

    // Principal axes: tensor = R diag R^T.
    btMatrix3x3 rotation;
    rotation.setIdentity();
    btMatrix3x3 diagonal = tensor;
    diagonal.diagonalize(rotation, btScalar(1e-9), 32);
    // A thin or point-like part can give a moment of zero, which Bullet reads as an axis that
    // cannot be turned.
    const float floor = 1e-6f * mass;
    frame.inertia = Vector3(std::max(float(diagonal[0][0]), floor), std::max(float(diagonal[1][1]), floor),
                            std::max(float(diagonal[2][2]), floor));
    btQuaternion q;
    rotation.getRotation(q);
    frame.principalRotation = glm::normalize(ToQuaternion(q));
    return frame;
}

} // namespace Crashmoor
