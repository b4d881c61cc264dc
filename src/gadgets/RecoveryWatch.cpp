/*
 * Advances two clocks by one step and answers which has run out.
 */
#include "gadgets/RecoveryWatch.h"

namespace Crashmoor {

RecoveryCause RecoveryWatch::Step(const Vector3& position, const Vector3& up, bool throttleOn, float dt) {
    _upsideDown = glm::dot(up, Vec3::Up) < UPSIDE_DOWN_UP ? _upsideDown + dt : 0.0f;
    const Vector3 moved = position - _anchor;
    // Squares are compared, which saves a root: a move of 3.1 gives 9.61, over 9, and starts a new
    // spell.
    if (!throttleOn || glm::dot(moved, moved) > STUCK_RADIUS * STUCK_RADIUS) {
        _anchor = position;
        _stuck = 0.0f;
    } else {
        _stuck += dt;
    }
    // Upside down wins when both are due.
    if (_upsideDown >= UPSIDE_DOWN_TIME) return RecoveryCause::UpsideDown;
    if (_stuck >= STUCK_TIME) return RecoveryCause::Stuck;
    return RecoveryCause::None;
}

void RecoveryWatch::Reset(const Vector3& position) {
    _upsideDown = 0.0f;
    _stuck = 0.0f;
    _anchor = position;
}

} // namespace Crashmoor
