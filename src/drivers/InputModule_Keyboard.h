#pragma once
// InputModule_Keyboard: drives the player's car from the keyboard or a gamepad, for playing
// on a desktop. It talks to the car directly (not through InputModule) and is not gated by
// the fight or by death: the car itself ignores commands while it cannot take them.
//
// "Vertical" gives the accelerator (up: Accelerate, down: the brakes while the car still
// rolls, then Backway once it is below InputModule::BACKWAY_SPEED, centred: Idle), sent only
// when it changes; "Horizontal" steers full left or full right, or straight when centred,
// sent only when it changes. Space holds the brakes; while it is held the accelerator is
// left as it was.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vehicle/CarController.h"

#include <optional>

namespace Crashmoor {

template <class T>
class Fields;

class InputModule_Keyboard : public Component {
public:
    void Start() override;
    void Update() override;

    static void Describe(Fields<InputModule_Keyboard>&) {}

private:
    Ref<CarController> _playerController;
    Crashmoor::AcceleratorStatus _acceleratorStatus = Crashmoor::AcceleratorStatus::Idle;
    std::optional<bool> _steerValue; // true right, false left, none straight
    bool _reversing = false;         // down is held and the car has stopped: it goes backwards
};

} // namespace Crashmoor
