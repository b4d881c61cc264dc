/*
 * Turns fingers entering and leaving the five zones into gas, brake and steering calls on the
 * input module, and keeps the nitro request that the module reads back. Prepare must come first:
 * it stores the module and connects the zones to their handlers. The handlers keep pressed flags,
 * which let one finger's exit respect another that is still down. HoldButtons feeds other pointers
 * through the same zones, so keys and fingers share one path.
 */
#include "drivers/ControlsUI.h"

#include "drivers/InputModule.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"
#include "vehicle/NitroBooster.h"

#include <utility>

namespace Crashmoor {

void ControlsUI::Describe(Fields<ControlsUI>& f) {
    CM_FIELD(f, _nitroButton);
    CM_FIELD(f, _steerRightButton);
    CM_FIELD(f, _steerLeftButton);
    CM_FIELD(f, _gasButton);
    CM_FIELD(f, _brakeButton);
}

// Null until Prepare has bound a module, so each handler checks the result before sending.
InputModule* ControlsUI::Module() const { return dynamic_cast<InputModule*>(_inputModule.Get()); }

void ControlsUI::Prepare(InputModule& module) {
    // A layout that outlives its fight is bound to each new fight's module, but its zones
    // are bound to its handlers only once.
    _inputModule = Ref<Component>(&module);
    if (_isPrepared) {
        SetActive(false);
        return;
    }
    _isPrepared = true;
    // Hides the panel and clears the flags before a handler is connected, so a fresh layout starts
    // with nothing held.
    SetActive(false);
    BindZone(_gasButton, &ControlsUI::OnGasEnter, &ControlsUI::OnGasExit);
    BindZone(_brakeButton, &ControlsUI::OnBrakeEnter, &ControlsUI::OnBrakeExit);
    BindZone(_steerRightButton, &ControlsUI::OnRightEnter, &ControlsUI::OnRightExit);
    BindZone(_steerLeftButton, &ControlsUI::OnLeftEnter, &ControlsUI::OnLeftExit);
    BindZone(_nitroButton, &ControlsUI::OnNitroEnter, &ControlsUI::OnNitroExit);
}

void ControlsUI::BindZone(const Ref<ButtonZone>& zone, void (ControlsUI::*onEnter)(), void (ControlsUI::*onExit)()) {
    if (!zone) return;
    // The callbacks capture this layout, so their subscriptions are kept in the layout too.
    _zoneSubscriptions.push_back(zone->OnPointerEnterZoneEvent.Subscribe([this, onEnter] { (this->*onEnter)(); }));
    _zoneSubscriptions.push_back(zone->OnPointerExitZoneEvent.Subscribe([this, onExit] { (this->*onExit)(); }));
}

void ControlsUI::Start() {
    // An empty tank clears only the nitro request. _nitroButtonHeld stays set, which is how
    // OnGasExit knows to keep the gas on.
    if (auto* booster = GetWorld().FindObjectOfType<NitroBooster>())
        _nitroDepletedSubscription = booster->OnNitroDepletedEvent.Subscribe([this] { _nitroEnabled = false; });
}

void ControlsUI::SetActive(bool x) {
    _nitroEnabled = false;
    if (GameObject* panel = GetGameObject().Child(0)) panel->SetActive(x);
    // Showing clears only the nitro request, while hiding also forgets the held buttons. This
    // comes after the panel has changed, so the flags end up false whatever happens while it is
    // being hidden.
    if (!x) {
        _steerLeftPressed = false;
        _steerRightPressed = false;
        _gasButtonPressed = false;
        _nitroButtonHeld = false;
    }
}

// Clears the same flags as hiding but leaves the panel alone. A finger still resting on a zone
// counts again only once that zone raises its enter event anew.
void ControlsUI::ResetInputValues() {
    _nitroEnabled = false;
    _steerLeftPressed = false;
    _steerRightPressed = false;
    _gasButtonPressed = false;
    _nitroButtonHeld = false;
}

void ControlsUI::OnGasEnter() {
    if (InputModule* m = Module()) m->PressGas(1.0f);
    _gasButtonPressed = true;
    OnButtonPressedEvent.Invoke(ControlButtonID::Gas);
}

// While a finger is on nitro it holds the gas itself: the gas finger leaving changes nothing
// now, and the nitro button's release lets the gas go.
void ControlsUI::OnGasExit() {
    // Cleared before the nitro check, so that a later OnNitroExit sees that no gas finger is left
    // and releases the gas.
    _gasButtonPressed = false;
    if (_nitroButtonHeld) return;
    if (InputModule* m = Module()) m->ReleaseGas();
}

void ControlsUI::OnBrakeEnter() {
    if (InputModule* m = Module()) m->PressBrake();
    OnButtonPressedEvent.Invoke(ControlButtonID::Brake);
}

void ControlsUI::OnBrakeExit() {
    if (InputModule* m = Module()) m->ReleaseBrake();
}

void ControlsUI::OnRightEnter() {
    _steerRightPressed = true;
    if (InputModule* m = Module()) m->SetSteer(1.0f);
    OnButtonPressedEvent.Invoke(ControlButtonID::RightSteer);
}

void ControlsUI::OnRightExit() {
    _steerRightPressed = false;
    // Example: pressing left and then right sends -1, then 1; lifting right sends -1 again because
    // left is still held. Had left been lifted first, OnLeftExit would have sent 1 and the
    // steering would not change.
    if (InputModule* m = Module()) m->SetSteer(_steerLeftPressed ? -1.0f : 0.0f);
}

void ControlsUI::OnLeftEnter() {
    _steerLeftPressed = true;
    if (InputModule* m = Module()) m->SetSteer(-1.0f);
    OnButtonPressedEvent.Invoke(ControlButtonID::LeftSteer);
}

void ControlsUI::OnLeftExit() {
    _steerLeftPressed = false;
    if (InputModule* m = Module()) m->SetSteer(_steerRightPressed ? 1.0f : 0.0f);
}

void ControlsUI::OnNitroEnter() {
    _nitroEnabled = true;
    _nitroButtonHeld = true;
    // The gas may already be pressed; this then only repeats the Accelerate status.
    if (InputModule* m = Module()) m->PressGas(1.0f);
    OnButtonPressedEvent.Invoke(ControlButtonID::Nitro);
}

void ControlsUI::OnNitroExit() {
    _nitroEnabled = false;
    _nitroButtonHeld = false;
    // The mirror of OnGasExit: whichever of the two fingers leaves last releases the gas.
    if (_gasButtonPressed) return;
    if (InputModule* m = Module()) m->ReleaseGas();
}

Ref<ButtonZone> ControlsUI::GetButton(ControlButtonID buttonType) const {
    switch (buttonType) {
    case ControlButtonID::Gas: return _gasButton;
    case ControlButtonID::Brake: return _brakeButton;
    case ControlButtonID::Nitro: return _nitroButton;
    case ControlButtonID::LeftSteer: return _steerLeftButton;
    case ControlButtonID::RightSteer: return _steerRightButton;
    default: return nullptr;
    }
}

// Goes from the current fight to the player's input module and on to that module's layout. The
// final cast also yields null when no layout has been made yet.
ControlsUI* ControlsUI::PlayersLayout(bool evenInactive) {
    Ref<GameManager> manager = GameManager::Current();
    Ref<InputModule> module = manager ? manager->GetPlayerInputModule<InputModule>() : Ref<InputModule>();
    if (!module || (!evenInactive && !module->IsActive())) return nullptr;
    return dynamic_cast<ControlsUI*>(module->InputController());
}

void ControlsUI::HoldButtons(const HeldButtons& held, int (*pointerOf)(ControlButtonID)) {
    const std::pair<ControlButtonID, bool> buttons[] = {{ControlButtonID::Gas, held.gas},
                                                        {ControlButtonID::Brake, held.brake},
                                                        {ControlButtonID::LeftSteer, held.left},
                                                        {ControlButtonID::RightSteer, held.right},
                                                        {ControlButtonID::Nitro, held.nitro}};
    // Only the given pointer is tested, so an unchanged button raises nothing when this runs each
    // frame, and a finger on the same zone is not lifted. Going from left to right sends 0 in this
    // loop and 1 in the next.
    for (const auto& [id, want] : buttons) {
        Ref<ButtonZone> zone = GetButton(id);
        if (zone && !want && zone->HasPointer(pointerOf(id))) zone->PointerExit(pointerOf(id));
    }
    // Buttons land in table order: when left and right become held in the same call, right comes
    // second, so its 1 is the steering that stays.
    for (const auto& [id, want] : buttons) {
        Ref<ButtonZone> zone = GetButton(id);
        if (zone && want && !zone->HasPointer(pointerOf(id))) zone->PointerEnter(pointerOf(id));
    }
}

Vector3 ControlsUI::GetButtonPosition(ControlButtonID buttonType) const {
    Ref<ButtonZone> zone = GetButton(buttonType);
    return zone ? zone->GetTransform().Position() : Vec3::Zero;
}

} // namespace Crashmoor
