#pragma once
// AxleInfo: one axle of a car model, authored on the model: its two physics wheels, the
// visible wheel objects they move, and whether the axle is driven and whether it steers.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/WheelCollider.h"

namespace Crashmoor {

template <class T>
class Fields;

struct AxleInfo {
    Ref<WheelCollider> leftWheel;
    Ref<WheelCollider> rightWheel;
    Ref<GameObject> _leftWheelModel;
    Ref<GameObject> _rightWheelModel;
    bool motor = false;
    bool steering = false;

    // How many of the two wheels touch the ground (0, 1 or 2); a missing wheel counts as grounded.
    int IsGrounded() const {
        const WheelCollider* l = leftWheel.Get();
        const WheelCollider* r = rightWheel.Get();
        return (!l || l->IsGrounded() ? 1 : 0) + (!r || r->IsGrounded() ? 1 : 0);
    }

    static void Describe(Fields<AxleInfo>& f);
};

} // namespace Crashmoor
