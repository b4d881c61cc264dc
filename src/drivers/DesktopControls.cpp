/*
 * Lets keyboard and gamepad play through the on-screen buttons. Each Update finds the active
 * five-button layout, reads the devices into a Held and has Apply bring the zones into line with
 * it. Commands therefore take the same path as touches, through the zone events and ControlsUI.
 */
#include "drivers/DesktopControls.h"

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "platform/input/Input.h"
#include "session/GameManager.h"

#include <utility>

namespace Crashmoor {
namespace {
// Each button has a pointer id of its own, POINTER_BASE - 1 for Gas down to POINTER_BASE - 5 for
// RightSteer, so HasPointer tells these presses from a finger's on the same zone.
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

ControlsUI* DesktopControls::Layout() const {
    Ref<GameManager> manager = GameManager::Current();
    Ref<InputModule> module = manager ? manager->GetPlayerInputModule<InputModule>() : Ref<InputModule>();
    if (!module || !module->IsActive()) return nullptr;
    // The cast gives null for a layout of another kind, and nothing is pressed then.
    return dynamic_cast<ControlsUI*>(module->InputController());
}

// Works from what each zone holds rather than from the last frame's input: a steady key raises no
// new events, and a zone that dropped its pointers when hidden is pressed again once it takes
// them.
void DesktopControls::Apply(ControlsUI& layout, const Held& held) {
    const std::pair<ControlButtonID, bool> buttons[] = {{ControlButtonID::Gas, held.gas},
                                                        {ControlButtonID::Brake, held.brake},
                                                        {ControlButtonID::LeftSteer, held.left},
                                                        {ControlButtonID::RightSteer, held.right},
                                                        {ControlButtonID::Nitro, held.nitro}};
    // Lift before pressing, so a change of steering side never holds both sides.
    for (const auto& [id, want] : buttons) {
        Ref<ButtonZone> zone = layout.GetButton(id);
        if (zone && !want && zone->HasPointer(Pointer(id))) zone->PointerExit(Pointer(id));
    }
    for (const auto& [id, want] : buttons) {
        Ref<ButtonZone> zone = layout.GetButton(id);
        if (zone && want && !zone->HasPointer(Pointer(id))) zone->PointerEnter(Pointer(id));
    }
}

void DesktopControls::Update() {
    if (ControlsUI* layout = Layout()) Apply(*layout, Read());
}

void DesktopControls::OnDisable() {
    // An all-false Held lifts just the pointers added here; fingers on the same zones stay.
    if (ControlsUI* layout = Layout()) Apply(*layout, Held{});
}

} // namespace Crashmoor
