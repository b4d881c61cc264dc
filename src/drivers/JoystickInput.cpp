/*
 * Reads a virtual stick once a frame and turns its position into steering, gas and brake calls on
 * the input module. The pressed flags remember what was last reported, so presses and releases go
 * out on changes only, while steering is sent every frame. Prepare has to run first, since Update
 * sends nothing without a module and a stick.
 */
#include "drivers/JoystickInput.h"

#include "drivers/InputModule.h"
#include "platform/core/World.h"
#include "platform/ui/VirtualJoystick.h"
#include "vehicle/NitroBooster.h"

#include <glm/glm.hpp>

namespace Crashmoor {

InputModule* JoystickInput::Module() const { return dynamic_cast<InputModule*>(_inputModule.Get()); }

void JoystickInput::Prepare(InputModule& module) {
    _joystick = GetGameObject().GetComponentInChildren<VirtualJoystick>(true);
    _inputModule = Ref<Component>(&module);
    SetActive(false);
}

void JoystickInput::SetActive(bool x) {
    _isActive = x;
    if (GameObject* panel = GetGameObject().Child(0)) panel->SetActive(x);
}

bool JoystickInput::IsNitroEnabled() const {
    return !_nitroSpent && _joystick && _joystick->Vertical() > NITRO_VERTICAL;
}

void JoystickInput::Start() {
    if (auto* booster = GetWorld().FindObjectOfType<NitroBooster>())
        _nitroDepletedSubscription = booster->OnNitroDepletedEvent.Subscribe([this] { _nitroSpent = true; });
}

// Update switches the stick's object back on, but returns early while the layout is inactive.
// After a reset on the player's death the stick therefore stays off until the layout is active
// again.
void JoystickInput::ResetInputValues() {
    if (!_joystickIsResetting && _joystick) {
        _joystickIsResetting = true;
        _joystick->GetGameObject().SetActive(false);
    }
    _gasPressed = false;
    _brakePressed = false;
    _nitroSpent = false;
}

void JoystickInput::Update() {
    if (!_isActive) return;
    if (_joystickIsResetting) {
        if (_joystick) _joystick->GetGameObject().SetActive(true);
        _joystickIsResetting = false;
    }
    InputModule* module = Module();
    if (!module || !_joystick) return;
    if (_joystick->Vertical() <= NITRO_VERTICAL) _nitroSpent = false;

    module->SetSteer(_joystick->Horizontal());
    bool gasWanted = false;
    bool brakeWanted = false;
    // Brake outranks gas: a stick pulled down to -0.8 is also far past the 0.01 gas limit, but the
    // else keeps gas unwanted.
    if (_joystick->Vertical() < BRAKE_VERTICAL) {
        brakeWanted = true;
        if (!_brakePressed) {
            module->PressBrake();
            _brakePressed = true;
        }
    } else if (glm::length(_joystick->Direction()) > GAS_DIRECTION) {
        gasWanted = true;
        if (!_gasPressed) {
            module->PressGas(1.0f);
            _gasPressed = true;
        }
    }
    // A new press has already set its flag above, so a difference here means a held control is no
    // longer wanted. Sliding from gas to brake thus calls PressBrake first and ReleaseGas after
    // it.
    if (gasWanted != _gasPressed) {
        module->ReleaseGas();
        _gasPressed = false;
    }
    if (brakeWanted != _brakePressed) {
        module->ReleaseBrake();
        _brakePressed = false;
    }
}

} // namespace Crashmoor
