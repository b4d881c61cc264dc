#include "drivers/InputModule_Keyboard.h"

#include "drivers/InputModule.h"
#include "drivers/PlayerController.h"
#include "platform/input/Input.h"

namespace Crashmoor {

void InputModule_Keyboard::Start() {
    if (Ref<PlayerController> player = PlayerController::Current()) _playerController = player->CarController();
}

void InputModule_Keyboard::Update() {
    // The player's car is rebuilt on every respawn: follow the current one.
    if (!_playerController)
        if (Ref<PlayerController> player = PlayerController::Current()) _playerController = player->CarController();
    CarController* car = _playerController.Get();
    if (!car) return;

    if (Input::GetKey(KeyCode::Space)) {
        car->SetBrakes(true);
    } else {
        const float vertical = Input::GetAxis("Vertical");
        // Down reverses only once the car has all but stopped, as the on-screen brake does:
        // until then it brakes (and the reverse clip waits for the car to go backwards).
        if (vertical >= 0.0f) _reversing = false;
        else if (car->Speed() < InputModule::BACKWAY_SPEED) _reversing = true;
        const bool braking = vertical < 0.0f && !_reversing;
        car->SetBrakes(braking);
        const auto status = vertical > 0.0f ? Crashmoor::AcceleratorStatus::Accelerate
                            : _reversing    ? Crashmoor::AcceleratorStatus::Backway
                                            : Crashmoor::AcceleratorStatus::Idle;
        if (status != _acceleratorStatus) {
            car->ChangeAcceleratorStatus(status, 1.0f, false);
            _acceleratorStatus = status;
        }
    }

    const float horizontal = Input::GetAxis("Horizontal");
    if (horizontal != 0.0f) {
        const bool right = horizontal > 0.0f;
        if (_steerValue != right) {
            car->ChangeSteerValue(std::optional<bool>(right));
            _steerValue = right;
        }
    } else if (_steerValue) {
        car->ChangeSteerValue(std::optional<bool>());
        _steerValue.reset();
    }
}

} // namespace Crashmoor
