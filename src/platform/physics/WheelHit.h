#pragma once
// WheelHit: where a WheelCollider touches the ground during the last physics step.
//
// point and normal are the contact on the ground (world space); force is the suspension
// force pushing the car up there (newtons), which is also the load the tyre grips with;
// forwardDir and sidewaysDir are the tyre's rolling and sideways directions on the ground;
// forwardSlip is the slip ratio of the tyre against the road (positive when the wheel spins
// faster than the car moves), sidewaysSlip the slip angle in radians (positive when the car
// slides to the wheel's right); collider is what the wheel stands on.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class Collider;

struct WheelHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 forwardDir{0.0f, 0.0f, 1.0f};
    Vector3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;
};

} // namespace Crashmoor
