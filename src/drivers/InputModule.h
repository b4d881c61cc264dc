#pragma once
// InputModule: the player's driving state (gas held, braking, reversing) and the one place
// that turns it into commands of the player's car. A component of the session template.
//
// The control layouts (IInputController: the joystick or the five buttons) call PressGas,
// ReleaseGas, PressBrake, ReleaseBrake and SetSteer; the module sends the car an accelerator
// status (always with strength 1, never forced), brakes on or off and a steering value in
// [-1, 1]. Holding the brake stops the car and then, once its speed is below 0.1 units/s,
// drives it backwards until the brake is let go or gas is pressed.
//
// The module starts a routine when it first runs: it waits for the player's driver to have
// built its car, links to that car, finds or creates the chosen layout, prepares it and
// subscribes to the fight. The input is active (commands pass, the layout shows) exactly
// while the player is alive, the layout is set, the car is linked and a session runs; every
// command is silently ignored otherwise. On the player's death all held controls are
// forgotten; on respawn the module links to the new car.
//
// Which layout it makes is authored (`_controllerType`) and, in a fight, chosen by the
// player's stored choice through the control switch (ChooseControllerType, before the layout
// exists). Fights driven by a program — the autopilot, a replay — pin the button layout
// (PinControllerType), since they press buttons: the player's choice then changes nothing,
// and the same seed plays the same fight whatever the settings say.

#include "drivers/ControlButtonID.h"
#include "drivers/IInputController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

template <class T>
class Fields;
class PlayerController;

class InputModule : public Component, public ISessionObject, public INitroControls {
public:
    enum class ControllerType : uint8_t { Joystick = 0, Buttons = 1 };

    static constexpr float BACKWAY_SPEED = 0.1f; // units/s below which a held brake reverses
    static constexpr std::string_view CONTROLS_UI_PATH = "Main/ControlsUI";
    static constexpr std::string_view JOYSTICK_CONTROLS_PATH = "Main/JoystickControls";

    // The layout asks for nitro (false while no layout is set). Polled by the nitro booster.
    bool IsNitroEnabled() const override;
    // The layout accelerates by itself (false while no layout is set).
    bool UseAutoAcceleration() const;
    bool InputControllerSet() const { return _inputControllerSet; }
    // The layout in use, or null.
    IInputController* InputController() const;
    ControllerType GetControllerType() const { return _controllerType; }
    void SetControllerType(ControllerType type) { _controllerType = type; }
    // The player's choice: taken while the layout is not made yet and not pinned; false
    // (and nothing changes) otherwise.
    bool ChooseControllerType(ControllerType type);
    // Fixes the layout for this fight; later choices are ignored. False when a different
    // layout has already been made.
    bool PinControllerType(ControllerType type);
    bool ControllerTypePinned() const { return _controllerTypePinned; }

    // Called by the layouts. PressGas ignores its value.
    void PressGas(float value);
    void ReleaseGas();
    void PressBrake();
    void ReleaseBrake();
    void SetSteer(float x);

    // Forgets every held control, the layout's too.
    void ResetInputValues();

    void OnSessionStart() override;
    void OnSessionEnd() override;
    void OnPlayerKilled();
    void OnPlayerRevived();

    // What the module holds (for the HUD, the tutorial and tests).
    bool InputEnabled() const { return _inputEnabled; }
    bool GasPressed() const { return _gasPressed; }
    bool IsBraking() const { return _isBraking; }
    bool UseBackway() const { return _useBackway; }
    bool IsActive() const { return _inputControllerEnabled; }

    void Start() override;
    void Update() override;

    static void Describe(Fields<InputModule>& f);

private:
    Routine StartSequence();
    void CheckAcceleratorStatus();
    void SetDefaultAcceleratorStatus();
    void SendAcceleratorStatus(Crashmoor::AcceleratorStatus status);
    void CheckForActivity();
    void PrepareCarLink();
    Ref<Component> FindOrCreateLayout(GameObject* parent);

    ControllerType _controllerType = ControllerType::Buttons;
    bool _controllerTypePinned = false;
    bool _isPrepared = false;
    bool _sessionStarted = false;
    bool _inputControllerSet = false;
    bool _playerAlive = true;
    bool _inputControllerEnabled = false;
    bool _inputEnabled = true;
    bool _gasPressed = false;
    bool _isBraking = false;
    bool _useBackway = false;
    Ref<Component> _inputController; // a component that is an IInputController
    Ref<CarController> _playerCar;

    Subscription _killedSubscription;
    Subscription _revivedSubscription;
    SessionSubscription _sessionSubscription;
};

template <>
struct EnumNames<InputModule::ControllerType> {
    static constexpr std::pair<InputModule::ControllerType, std::string_view> entries[] = {
        {InputModule::ControllerType::Joystick, "Joystick"}, {InputModule::ControllerType::Buttons, "Buttons"}};
};

} // namespace Crashmoor
