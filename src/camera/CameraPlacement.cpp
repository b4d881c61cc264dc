/*
 * Chooses the camera's place in two eased steps: first a raise angle that leaves enough room, then
 * the share of the wanted distance that is clear along the raised line. Both carry over between
 * calls, and the first call after Reset takes them at once.
 */
#include "camera/CameraPlacement.h"

#include <cmath>

namespace Crashmoor {
namespace {

// The direction `raise` degrees above `direction`, turned about the horizontal.
Vector3 Raised(const Vector3& direction, float raise) {
    if (raise <= 0.0f) return direction;
    const Vector3 flat(direction.x, 0.0f, direction.z);
    const float across = glm::length(flat);
    if (across < 1e-4f) return direction;
    const float elevation = std::atan2(direction.y, across) * RAD_TO_DEG;
    const float lifted = std::min(elevation + raise, CameraPlacement::MAX_ELEVATION) * DEG_TO_RAD;
    return flat / across * std::cos(lifted) + Vec3::Up * std::sin(lifted);
}

float Towards(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

Vector3 CameraPlacement::Place(const CameraOccluders& occluders, const Vector3& focus, const Vector3& wanted,
                               const CameraOccluders::Box* body, float dt) {
    const Vector3 offset = wanted - focus;
    const float distance = glm::length(offset);
    if (distance < 1e-3f || occluders.Empty()) return wanted;
    const Vector3 direction = offset / distance;
    const float room = std::min(distance, MIN_ROOM);

    // The lowest raise that leaves room; with none, the one that leaves the most.
    float targetRaise = 0.0f, best = -1.0f;
    for (float raise = 0.0f; raise <= MAX_RAISE + 1e-3f; raise += RAISE_STEP) {
        const float clear = occluders.ClearDistance(focus, Raised(direction, raise), distance, RADIUS);
        if (clear >= room) {
            targetRaise = raise;
            break;
        }
        // A higher angle must win by more than 0.25 m: with 2.0 clear at 0 degrees, 2.2 at 10 and
        // 3.0 at 20, the choice goes from 0 straight to 20.
        if (clear > best + 0.25f) {
            best = clear;
            targetRaise = raise;
        }
    }
    _raise = _fresh ? targetRaise : Towards(_raise, targetRaise, RAISE_RATE * dt);

    const Vector3 line = Raised(direction, _raise);
    // Measured along the line used now, not the target one, so the camera stops short of walls
    // during a swing too. Easing from 0.4 back to 1 takes 0.6 / 0.8 = 0.75 s.
    const float clearShare = occluders.ClearDistance(focus, line, distance, RADIUS) / distance;
    // In at once, out with ease.
    _fraction = (_fresh || clearShare < _fraction) ? clearShare : Towards(_fraction, clearShare, EASE_OUT_RATE * dt);
    _fresh = false;
    Vector3 place = _fraction >= 1.0f && _raise <= 0.0f ? wanted : focus + line * (distance * _fraction);
    if (body && body->Contains(place, RADIUS)) {
        // Over the roof: the body's highest corner, in the world's up.
        const glm::mat3 axes = glm::mat3_cast(body->rotation);
        // Vertical reach from the centre at any tilt: half.y for a level car, half.x for one on
        // its side.
        const float top = std::fabs(axes[0].y) * body->half.x + std::fabs(axes[1].y) * body->half.y +
                          std::fabs(axes[2].y) * body->half.z;
        place.y = body->centre.y + top + RADIUS;
    }
    return place;
}

} // namespace Crashmoor
