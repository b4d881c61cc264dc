#pragma once
// A small fight for the input and booster tests: a session with a manager and an input
// module, the player's driver with its car, and helpers to press the layout's buttons as
// fingers would.

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "drivers/JoystickInput.h"
#include "drivers/PlayerController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/VirtualJoystick.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

namespace Crashmoor::Testing {

class DriversTest : public SessionTest {
protected:
    // The player's driver with its car, standing still on the ground.
    PlayerController* SpawnPlayer(bool withBooster = false) {
        GameObject* driver = world->CreateObject("PLAYER");
        driver->SetTag("Player");
        driver->AddComponent<Rigidbody>()->SetMass(200.0f);
        driver->AddComponent<CarController>();
        if (withBooster) booster = driver->AddComponent<NitroBooster>();
        player = driver->AddComponent<PlayerController>();
        car = driver->GetComponent<CarController>();
        return player;
    }
    void SetCarSpeed(float speed) { car->TEST_SetSpeed(speed); }
    void SetCarGrounded(bool grounded) { car->TEST_SetGrounded(grounded); }
    void KillPlayer() {
        player->TEST_SetDead(true);
        player->OnKilledEvent.Invoke();
    }
    void RevivePlayer() {
        player->TEST_SetDead(false);
        player->OnCarRespawnedEvent.Invoke();
    }

    // A fight with the chosen layout, started unless told otherwise.
    void SetUpFight(InputModule::ControllerType type = InputModule::ControllerType::Buttons, bool start = true,
                    bool withBooster = false) {
        manager = SpawnManager(true);
        ASSERT_TRUE(manager);
        SpawnPlayer(withBooster);
        module = manager->GetGameObject().AddComponent<InputModule>();
        module->SetControllerType(type);
        Frames(2);
        ASSERT_TRUE(module->InputControllerSet());
        if (start) manager->ChangeGameState(GameState::Game);
        Frames(1);
    }

    ControlsUI* Buttons() const { return dynamic_cast<ControlsUI*>(module->InputController()); }
    JoystickInput* JoystickLayout() const { return dynamic_cast<JoystickInput*>(module->InputController()); }
    VirtualJoystick* Stick() const { return JoystickLayout()->Joystick().Get(); }
    void Press(ControlButtonID id, int finger = 1) { Buttons()->GetButton(id)->PointerEnter(finger); }
    void Release(ControlButtonID id, int finger = 1) { Buttons()->GetButton(id)->PointerExit(finger); }
    // Drags the stick to a value (x, y) in stick radii.
    void PushStick(const Vector2& value) {
        VirtualJoystick* stick = Stick();
        const Vector2 at = stick->Center() + value * stick->Radius();
        if (!stick->IsDragging()) stick->BeginDrag(at);
        else stick->Drag(at);
    }
    bool LayoutShown() const {
        GameObject* panel = module->InputController()->GetTransform().GetGameObject().Child(0);
        return panel && panel->ActiveSelf();
    }

    GameManager* manager = nullptr;
    InputModule* module = nullptr;
    PlayerController* player = nullptr;
    CarController* car = nullptr;
    NitroBooster* booster = nullptr;
};

} // namespace Crashmoor::Testing
