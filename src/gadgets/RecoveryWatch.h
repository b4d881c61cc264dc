#pragma once
// RecoveryWatch: the clocks that say when a car has given up, one per car, fed once a physics
// step. Two spells are timed:
// - upside down: the car's up direction more than 60 degrees off the world's (on its roof or
//   side), unbroken for UPSIDE_DOWN_TIME;
// - stuck: the throttle on (accelerating or reversing) every step while the car stays within
//   STUCK_RADIUS of where the spell began, for STUCK_TIME (a car rocking against a wall, back
//   and forth, or pushing in a pile goes nowhere too). A computer driver's own reverse (after
//   1 s stuck) has had its chance by then; when its turn round (after 2 s, decisions up to
//   1.5 s apart) would come later, this comes first. Longer waits only added seconds standing
//   against a wall.
// A step that breaks a spell (upright again; throttle off; moved out of the radius, which
// starts a new spell there) sets its clock back to 0. Step answers the cause once a clock runs
// out; the owner then puts the car back on its wheels and calls Reset.

#include "platform/core/Math.h"

namespace Crashmoor {

enum class RecoveryCause { None, UpsideDown, Stuck };

class RecoveryWatch {
public:
    static constexpr float UPSIDE_DOWN_UP = 0.5f;  // cosine of 60 degrees
    static constexpr float UPSIDE_DOWN_TIME = 2.5f; // seconds
    static constexpr float STUCK_TIME = 3.0f;       // seconds
    static constexpr float STUCK_RADIUS = 3.0f;     // units: under 1 unit/s on average

    // up: the car's up direction; throttleOn: accelerating or reversing.
    RecoveryCause Step(const Vector3& position, const Vector3& up, bool throttleOn, float dt);
    // Both clocks back to 0, a stuck spell measured from `position`.
    void Reset(const Vector3& position);

    float UpsideDownTime() const { return _upsideDown; }
    float StuckTime() const { return _stuck; }

private:
    float _upsideDown = 0.0f;
    float _stuck = 0.0f;
    Vector3 _anchor{0.0f};
};

} // namespace Crashmoor
