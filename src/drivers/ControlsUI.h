#pragma once
// ControlsUI: the five-button control layout (gas, brake, left, right, nitro), each a
// ButtonZone pressed while a finger is over it. The layout never accelerates by itself: with
// nothing pressed the car idles.
//
// Steering: the last-pressed direction wins; letting it go falls back to the other one if it
// is still held. Nitro also holds the gas: the gas is held while a finger is on the gas or
// on the nitro button, so the gas finger may leave while nitro burns without the car
// slowing, and the car stops accelerating once both fingers are off. When the tank runs dry
// while the nitro button is held, nitro stops being asked for (the booster's
// OnNitroDepletedEvent); the gas stays held until the nitro button is let go.
//
// The layout's first child is its visible panel: SetActive shows or hides it. The zones are
// set in the template; the input module binds the layout once with Prepare.

#include "drivers/ButtonZone.h"
#include "drivers/ControlButtonID.h"
#include "drivers/IInputController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class InputModule;

// The five buttons as a program holds them (the keyboard and pads, the autopilot).
struct HeldButtons {
    bool gas = false, brake = false, left = false, right = false, nitro = false;
    bool operator==(const HeldButtons&) const = default;
};

class ControlsUI : public Component, public IInputController {
public:
    // The fight's player controls when they are this layout (null otherwise), and only while
    // they are active unless `evenInactive`.
    static ControlsUI* PlayersLayout(bool evenInactive = false);

    bool IsNitroEnabled() const override { return _nitroEnabled; }
    bool UseAutoAcceleration() const override { return false; }
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void Prepare(InputModule& module) override;
    void SetActive(bool x) override;
    void ResetInputValues() override;

    // World position of a button (the zero vector for Undefined or a missing zone).
    Vector3 GetButtonPosition(ControlButtonID buttonType) const;
    // The zone of a button, or null (for the autopilot and the tutorial's pointers).
    Ref<ButtonZone> GetButton(ControlButtonID buttonType) const;
    // Presses and lifts buttons so that exactly the held ones are down, each with the pointer
    // `pointerOf` gives it. Pointers lift before others land, so that a change of steering
    // side never passes through both sides held.
    void HoldButtons(const HeldButtons& held, int (*pointerOf)(ControlButtonID));

    // Raised when a button is pressed (not on release).
    Event<ControlButtonID> OnButtonPressedEvent;

    void Start() override;

    static void Describe(Fields<ControlsUI>& f);

private:
    void OnGasEnter();
    void OnGasExit();
    void OnBrakeEnter();
    void OnBrakeExit();
    void OnRightEnter();
    void OnRightExit();
    void OnLeftEnter();
    void OnLeftExit();
    void OnNitroEnter();
    void OnNitroExit();
    void BindZone(const Ref<ButtonZone>& zone, void (ControlsUI::*onEnter)(), void (ControlsUI::*onExit)());
    InputModule* Module() const;

    Ref<ButtonZone> _nitroButton;
    Ref<ButtonZone> _steerRightButton;
    Ref<ButtonZone> _steerLeftButton;
    Ref<ButtonZone> _gasButton;
    Ref<ButtonZone> _brakeButton;
    bool _isPrepared = false;
    bool _nitroEnabled = false;
    bool _steerLeftPressed = false;
    bool _steerRightPressed = false;
    bool _gasButtonPressed = false;
    bool _nitroButtonHeld = false; // a finger is on nitro (it holds the gas even once the tank is dry)
    Ref<Component> _inputModule;

    std::vector<Subscription> _zoneSubscriptions;
    Subscription _nitroDepletedSubscription;
};

} // namespace Crashmoor
