#pragma once
// A small fight for the input and booster tests: a session with a manager and an input
// module, the player's driver from "Main/PLAYER" with its car, and helpers to press the
// layout's buttons as fingers would.
//
// The car floats by default: no ground, no gravity, no drag, so its speed is whatever the
// test gives it and nothing else moves it. `onGround` puts it on a wide slab under gravity
// instead (for what needs wheels on the ground, like nitro). The driver's death and respawn
// are its two reports (OnKilledEvent, OnCarRespawnedEvent) without the wreck and the wait.

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "drivers/JoystickInput.h"
#include "drivers/PlayerController.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/VirtualJoystick.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

namespace Crashmoor::Testing {

// An opponent that stands where it is put and builds no car.
class StandingDriver : public CarBehaviourScript {
public:
    void Die() { SetDead(true); }

protected:
    CarType DefineCarType() const override { return CarType::Kafer; }
};

class DriversTest : public SessionTest {
protected:
    DriversTest() { ComponentRegistry::Register<StandingDriver>("StandingDriver"); }

    PlayerController* SpawnPlayer(bool onGround) {
        PhysicsWorld::Of(*world);
        if (onGround) {
            GameObject* g = world->CreateObject("Ground");
            g->SetLayer(Layers::NameToLayer("Terrain"));
            g->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            g->AddComponent<BoxCollider>()->SetSize({4000.0f, 1.0f, 4000.0f});
        }
        auto tpl = Resources::LoadTemplate("Main/PLAYER");
        if (!tpl) {
            ADD_FAILURE() << "no Main/PLAYER";
            return nullptr;
        }
        GameObject* driver = Instantiate(*world, *tpl, nullptr);
        driver->GetTransform().SetPosition({0.0f, onGround ? 0.6f : 0.0f, 0.0f});
        player = driver->GetComponent<PlayerController>();
        car = player->CarController().Get();
        booster = driver->GetComponent<NitroBooster>();
        body = driver->GetComponent<Rigidbody>();
        if (!onGround) {
            body->SetUseGravity(false);
            body->SetDrag(0.0f);
        }
        return player;
    }
    // Gives the car a speed along its nose; the car reads it in its next frame.
    void SetCarSpeed(float speed) { body->SetVelocity(player->GetTransform().Forward() * speed); }
    void KillPlayer() { player->OnKilledEvent.Invoke(); }
    void RevivePlayer() { player->OnCarRespawnedEvent.Invoke(); }

    // A fight with the chosen layout, started unless told otherwise.
    void SetUpFight(InputModule::ControllerType type = InputModule::ControllerType::Buttons, bool start = true,
                    bool onGround = false) {
        manager = SpawnManager(true);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(SpawnPlayer(onGround));
        ASSERT_TRUE(car);
        module = manager->GetGameObject().AddComponent<InputModule>();
        module->SetControllerType(type);
        Frames(onGround ? 60 : 2); // on the ground: the car settles on its wheels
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
    // Frames until `done` holds (at most `limit`), counting the frame in which it did; -1 if never.
    template <class F>
    int FramesUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

    GameManager* manager = nullptr;
    InputModule* module = nullptr;
    PlayerController* player = nullptr;
    CarController* car = nullptr;
    NitroBooster* booster = nullptr;
    Rigidbody* body = nullptr;
};

} // namespace Crashmoor::Testing
