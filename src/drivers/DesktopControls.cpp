/*
 * Polls the keyboard and pads each frame and hands the result to the button layout, which compares
 * it with what these pointers already hold and acts only on the differences.
 */
#include "drivers/DesktopControls.h"

#include "drivers/ControlsUI.h"
#include "platform/input/Input.h"


namespace Crashmoor {
namespace {
// One id per button: Gas gives -300 - 1 = -301, RightSteer gives -305.
int Pointer(ControlButtonID id) { return DesktopControls::POINTER_BASE - static_cast<int>(id); }
} // namespace

DesktopControls::Held DesktopControls::Read() {
    const float horizontal = Input::GetAxisRaw("Horizontal");
    const float vertical = Input::GetAxisRaw("Vertical");
    Held h;
    h.gas = vertical > AXIS_PRESS || Input::GetGamepadAxis(GamepadAxis::RightTrigger) > AXIS_PRESS;
    h.brake = vertical < -AXIS_PRESS || Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > AXIS_PRESS ||
              Input::GetKey(KeyCode::Space);
    h.right = horizontal > AXIS_PRESS;
    h.left = horizontal < -AXIS_PRESS;
    h.nitro = Input::GetKey(KeyCode::JoystickButton0) || Input::GetKey(KeyCode::JoystickButton10) ||
              Input::GetKey(KeyCode::LeftShift);
    return h;
}

void DesktopControls::Update() {
    if (ControlsUI* layout = ControlsUI::PlayersLayout()) layout->HoldButtons(Read(), &Pointer);
}

void DesktopControls::OnDisable() {
    // An empty Held wants no button, so the pointers still down on the active layout are lifted.
    if (ControlsUI* layout = ControlsUI::PlayersLayout()) layout->HoldButtons(Held{}, &Pointer);
}

} // namespace Crashmoor
