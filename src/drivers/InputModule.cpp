/*
 * Turns the presses a layout reports into accelerator, brake and steering commands for the
 * player's car. Start launches a routine that waits for the car, links to it and makes the layout.
 * Death, respawn, session start and session end each set a flag and call CheckForActivity, which
 * opens or closes the input. Gas and brake calls record what is held and let
 * CheckAcceleratorStatus pick the status, while Update handles the change that depends on speed,
 * from braking to reversing.
 */
#include "drivers/InputModule.h"

#include "common/GameConstants.h"
#include "drivers/ControlsUI.h"
#include "drivers/JoystickInput.h"
#include "drivers/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

namespace Crashmoor {

void InputModule::Describe(Fields<InputModule>& f) {
    CM_FIELD(f, _controllerType);
}

IInputController* InputModule::InputController() const { return dynamic_cast<IInputController*>(_inputController.Get()); }

bool InputModule::IsNitroEnabled() const {
    const IInputController* layout = InputController();
    return layout && layout->IsNitroEnabled();
}

bool InputModule::UseAutoAcceleration() const {
    const IInputController* layout = InputController();
    return layout && layout->UseAutoAcceleration();
}

bool InputModule::ChooseControllerType(ControllerType type) {
    if (_controllerTypePinned) return false;
    // Once made, a layout refuses even its own type, but only a different type is worth the
    // warning.
    if (_inputController) {
        if (type != _controllerType)
            Log::Warning("the control layout was chosen after the fight made its layout: the choice waits for the next fight");
        return false;
    }
    _controllerType = type;
    return true;
}

// Pinning the type of a layout already made succeeds. An earlier pin does not block a new one
// while no layout exists.
bool InputModule::PinControllerType(ControllerType type) {
    if (_inputController && type != _controllerType) return false;
    _controllerType = type;
    _controllerTypePinned = true;
    return true;
}

void InputModule::Start() { StartRoutine(StartSequence(), "input module start"); }

Routine InputModule::StartSequence() {
    auto playerReady = [] {
        Ref<PlayerController> p = PlayerController::Current();
        return p && p->IsReady();
    };
    co_await WaitUntil(playerReady);

    // Fetched again, since the wait condition keeps no reference to the driver it found.
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) co_return;
    // Read directly, because the events below report only later changes.
    _playerAlive = !player->IsDead();
    _killedSubscription = player->OnKilledEvent.Subscribe([this] { OnPlayerKilled(); });
    _revivedSubscription = player->OnCarRespawnedEvent.Subscribe([this] { OnPlayerRevived(); });
    PrepareCarLink();

    // The layout belongs in the game window of the menus' window manager. Until the window
    // manager exists, it lives under the session object and goes with the fight.
    GameObject* parent = &GetGameObject();
    _inputController = FindOrCreateLayout(parent);
    if (IInputController* layout = InputController()) {
        layout->GetTransform().GetGameObject().SetAsLastSibling();
        // Prepare binds and hides the layout, so it must run before _inputControllerSet lets
        // CheckForActivity show it.
        layout->Prepare(*this);
        _inputControllerSet = true;
    } else {
        Log::Warning("no control layout for the player's input: the car gets no commands");
    }

    if (Ref<GameManager> manager = GameManager::Current()) {
        // The session may already be running at this point, so its state is read here as well as
        // followed through the subscription.
        _sessionStarted = manager->SessionStarted();
        _sessionSubscription = manager->Subscribe(*this);
    }
    if (!_inputControllerEnabled) CheckForActivity();
}

// An existing layout is reused before a template is instantiated. Null comes back when the
// template cannot be loaded or lacks the layout component; StartSequence then logs it and the
// input stays inactive.
Ref<Component> InputModule::FindOrCreateLayout(GameObject* parent) {
    auto instantiate = [&](std::string_view path) -> GameObject* {
        auto tpl = Resources::LoadTemplate(path);
        if (!tpl) return nullptr;
        return Instantiate(GetWorld(), *tpl, parent);
    };
    if (_controllerType == ControllerType::Buttons) {
        if (auto* ui = GetWorld().FindObjectOfType<ControlsUI>()) return ui;
        GameObject* made = instantiate(CONTROLS_UI_PATH);
        return made ? made->GetComponentInChildren<ControlsUI>(true) : nullptr;
    }
    // Without an object tagged for the joystick the template is made as well.
    if (GameObject* tagged = GetWorld().FindWithTag(GameConstants::CONTROL_JOYSTICK_TAG))
        if (auto* joystick = tagged->GetComponent<JoystickInput>()) return joystick;
    GameObject* made = instantiate(JOYSTICK_CONTROLS_PATH);
    return made ? made->GetComponentInChildren<JoystickInput>(true) : nullptr;
}

void InputModule::PrepareCarLink() {
    if (Ref<PlayerController> player = PlayerController::Current()) _playerCar = player->CarController();
    // Centred directly on the car, not through SetSteer, so it happens even while the input is
    // closed.
    if (_playerCar) _playerCar->ChangeSteerValue(0.0f);
    _isPrepared = true;
    CheckForActivity();
}

void InputModule::SendAcceleratorStatus(Crashmoor::AcceleratorStatus status) {
    if (_playerCar) _playerCar->ChangeAcceleratorStatus(status, 1.0f, false);
}

void InputModule::SetDefaultAcceleratorStatus() {
    SendAcceleratorStatus(UseAutoAcceleration() ? Crashmoor::AcceleratorStatus::Accelerate
                                                : Crashmoor::AcceleratorStatus::Idle);
}

// Gas outranks reversing, and reversing outranks the default. Plain braking falls to the default
// too, since the brakes are set apart from the accelerator status.
void InputModule::CheckAcceleratorStatus() {
    if (_gasPressed) {
        SendAcceleratorStatus(Crashmoor::AcceleratorStatus::Accelerate);
    } else if (_isBraking && _useBackway) {
        SendAcceleratorStatus(Crashmoor::AcceleratorStatus::Backway);
    } else {
        SetDefaultAcceleratorStatus();
    }
}

void InputModule::PressGas(float) {
    if (!_inputEnabled) return;
    _gasPressed = true;
    CheckAcceleratorStatus();
}

void InputModule::ReleaseGas() {
    if (!_inputEnabled) return;
    _gasPressed = false;
    CheckAcceleratorStatus();
}

void InputModule::PressBrake() {
    if (!_inputEnabled) return;
    _isBraking = true;
    // Each new press starts with braking; Update decides afresh when to reverse.
    _useBackway = false;
    if (_playerCar) _playerCar->SetBrakes(true);
    CheckAcceleratorStatus();
}

void InputModule::ReleaseBrake() {
    if (!_inputEnabled) return;
    _isBraking = false;
    _useBackway = false;
    if (_playerCar) _playerCar->SetBrakes(false);
    CheckAcceleratorStatus();
}

void InputModule::SetSteer(float x) {
    if (_inputEnabled && _playerCar) _playerCar->ChangeSteerValue(x);
}

void InputModule::Update() {
    if (!_inputEnabled || !_isBraking || _useBackway || _gasPressed || !_playerCar) return;
    // With the brake held, a car at speed 0.1 goes on braking, while at 0.05 the brakes come off
    // and Backway is sent. _useBackway then keeps this from repeating on later frames.
    if (_playerCar->Speed() < BACKWAY_SPEED) {
        _playerCar->SetBrakes(false);
        SendAcceleratorStatus(Crashmoor::AcceleratorStatus::Backway);
        _useBackway = true;
    }
}

void InputModule::ResetInputValues() {
    if (IInputController* layout = InputController()) layout->ResetInputValues();
    // Taken before the flags are cleared, since it decides whether the car needs to be told
    // anything.
    const bool wasHolding = _gasPressed || _isBraking;
    _useBackway = false;
    _gasPressed = false;
    _isBraking = false;
    // Forgotten controls must not keep driving the car: it is told nothing is held (a dead
    // car ignores this anyway).
    if (wasHolding && _inputEnabled && _playerCar) {
        _playerCar->SetBrakes(false);
        SetDefaultAcceleratorStatus();
    }
}

void InputModule::CheckForActivity() {
    const bool active = _playerAlive && _inputControllerSet && _sessionStarted && _isPrepared;
    // A call that finds the result unchanged stops here, so callers can ask after each event
    // without sending commands twice.
    if (active == _inputControllerEnabled) return;
    // On activation this must precede SetSteer, which drops commands while _inputEnabled is false.
    // The default status comes last, so a layout with automatic acceleration sets off without a
    // press.
    _inputEnabled = active;
    SetSteer(0.0f);
    _inputControllerEnabled = active;
    if (IInputController* layout = InputController()) layout->SetActive(active);
    if (active) SetDefaultAcceleratorStatus();
}

void InputModule::OnPlayerKilled() {
    _playerAlive = false;
    // Must precede CheckForActivity: that clears _inputEnabled, after which the car would no
    // longer be told that the controls were let go.
    ResetInputValues();
    CheckForActivity();
}

void InputModule::OnPlayerRevived() {
    _playerAlive = true;
    // _playerAlive is set first, so the check inside PrepareCarLink can already open the input on
    // the new car; the call after it then changes nothing.
    PrepareCarLink();
    CheckForActivity();
}

void InputModule::OnSessionStart() {
    _sessionStarted = true;
    CheckForActivity();
}

void InputModule::OnSessionEnd() {
    _sessionStarted = false;
    CheckForActivity();
}

} // namespace Crashmoor
