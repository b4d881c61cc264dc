// The autopilot in a whole fight built from the real session template: it finds the player's
// controls, drives the car off and uses nitro, through the same buttons a player presses.
#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "drivers/PlayerController.h"
#include "fight/Autopilot.h"
#include "platform/app/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "session/GameSessionContainer.h"
#include "session/SessionTestKit.h"
#include "vehicle/NitroBooster.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Looks only at the first node of each template, so a component sitting on a child node would not
// count. Component entries without a type are skipped, not failed on.
TEST_F(SessionTest, SessionHoldsTheButtonInputAndTheJumperAndThePlayerTheNitro) {
    auto session = Resources::LoadTemplate("Main/GameSessionObject");
    auto player = Resources::LoadTemplate("Main/PLAYER");
    ASSERT_TRUE(session && player);
    auto has = [](const Template& t, const char* type) {
        for (const auto& c : t.Nodes().front().components)
            if (c.type && c.type->name == type) return true;
        return false;
    };
    EXPECT_TRUE(has(*session, "InputModule"));
    EXPECT_TRUE(has(*session, "Jumper"));
    EXPECT_TRUE(has(*player, "NitroBooster"));
    EXPECT_TRUE(Resources::LoadTemplate("Main/ControlsUI"));
    EXPECT_TRUE(Resources::LoadTemplate("Main/JoystickControls"));
}

TEST_F(SessionTest, AutopilotDrivesThePlayersCarThroughTheButtons) {
    // Seeded before the session starts, so random draws made while the fight is built come from
    // the same sequence on each run.
    Random::InitState(3);
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->StartGameSession();
    Ref<GameObject> session = container->GameSessionObject();
    ASSERT_TRUE(session);
    session->AddComponent<Autopilot>();
    Frames(2);
    Tap();
    Frames(2);
    ASSERT_TRUE(GameManager::Current()->SessionStarted());

    Ref<PlayerController> player = PlayerController::Current();
    ASSERT_TRUE(player);
    Ref<InputModule> module = GameManager::Current()->GetPlayerInputModule<InputModule>();
    ASSERT_TRUE(module);
    // The cast gives null for any other layout, and the assertion below then ends the test before
    // the event is used.
    auto* layout = dynamic_cast<ControlsUI*>(module->InputController());
    ASSERT_TRUE(layout) << "the session's input module uses the button layout";
    int pressed = 0, gasFrames = 0, nitroFrames = 0;
    // The handler writes to a local by reference, so the token is declared after the counter and
    // goes before it.
    auto token = layout->OnButtonPressedEvent.Subscribe([&](ControlButtonID) { ++pressed; });
    const Vector3 start = player->Position();
    float travelled = 0.0f;
    Vector3 last = start;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        // A bool adds 0 or 1, so this counts frames: the 300 expected below is half of the 600
        // played.
        gasFrames += module->GasPressed();
        if (auto* booster = player->GetComponent<NitroBooster>()) nitroFrames += booster->IsNitroEnabled();
        // Sums the path frame by frame instead of measuring from the start, so a car that circles
        // back still counts. Passing 40 over 600 frames needs an average above 0.067 a frame.
        travelled += glm::length(player->Position() - last);
        last = player->Position();
    }
    EXPECT_GT(pressed, 0);
    EXPECT_GT(gasFrames, 300);
    EXPECT_GT(travelled, 40.0f) << "ten seconds of driving";
    EXPECT_GT(nitroFrames, 0);
    container->StopGameSession(true);
    Frames(1);
}

} // namespace
