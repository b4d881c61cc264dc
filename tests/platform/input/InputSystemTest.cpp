/*
 * Checks Input as driven by a World, where InputSystem polls the backend once per RunFrame, ahead
 * of the component hooks. Start, Update and LateUpdate of one frame thus see the same key state.
 * The first two tests rely on the system alone and never call Frame; the last one measures Input
 * directly through Frame.
 */
#include "platform/core/Engine.h"
#include "platform/input/InputFixture.h"
#include "platform/input/InputSystem.h"
#include "support/AllocationCounter.h"

#include <vector>

namespace Crashmoor {
namespace {

// Records what the input said in each hook, per frame.
struct InputProbe : Component {
    std::vector<std::string> seen;
    void Start() override { seen.push_back(std::string("start:") + (Input::GetKeyDown(KeyCode::Space) ? "down" : "-")); }
    void Update() override {
        seen.push_back(std::string("update:") + (Input::GetKeyDown(KeyCode::Space) ? "down" : "-") +
                       (Input::GetKey(KeyCode::Space) ? "/held" : ""));
    }
    void LateUpdate() override { seen.push_back(std::string("late:") + (Input::GetKeyDown(KeyCode::Space) ? "down" : "-")); }
};

using InputSystemTest = InputFixture;

TEST_F(InputSystemTest, InputIsPolledBeforeTheHooksOfItsFrame) {
    World world;
    // Without this system RunFrame would not poll, and the script's changes would never reach the
    // hooks.
    world.GetOrCreateSystem<InputSystem>();
    auto* probe = world.CreateObject("probe")->AddComponent<InputProbe>();
    script->Press(KeyCode::Space);
    world.RunFrame(1.0 / 60.0);
    world.RunFrame(1.0 / 60.0);
    // Start runs only on the first frame, so that frame gives three entries and the second gives
    // two.
    const std::vector<std::string> expected = {"start:down", "update:down/held", "late:down", "update:-/held", "late:-"};
    EXPECT_EQ(probe->seen, expected);
}

TEST_F(InputSystemTest, SmoothingFollowsRealTimeEvenWhenPaused) {
    World world;
    world.GetOrCreateSystem<InputSystem>();
    // Game time stands still, yet the axis gains 0.1 * 3 = 0.3 and then 0.05 * 3 = 0.15.
    world.GetClock().timeScale = 0.0f;
    script->Press(KeyCode::D);
    world.RunFrame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    world.RunFrame(0.05);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.45f, 1e-5f);
}

TEST_F(InputSystemTest, SteadyInputFramesAllocateNothing) {
    script->Press(KeyCode::W);
    script->BeginTouch(0, {1, 1});
    script->SetAxis("Horizontal", 0.5f);
    // The first press, touch and axis are taken in before counting starts.
    Frame();
    Testing::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        script->MoveTouch(0, {float(i), 1});
        // A tap's release is held over to the following frame, so that path is measured too.
        if (i % 10 == 0) script->Tap(KeyCode::Space);
        Frame();
        (void)Input::GetAxis("Vertical");
        (void)Input::GetTouch(0);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

} // namespace
} // namespace Crashmoor
