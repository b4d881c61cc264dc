/*
 * Checks how keys and the stick become axis values, first in AxisSmoother alone and then through
 * Input. The Input tests set keys and stick on the scripted backend, run Frame to take them in,
 * and then read the axes, so a change made after Frame shows on the next one. Raw values follow
 * the input at once, while key values from GetAxis move towards their target at 3 per second.
 */
#include "platform/core/Log.h"
#include "platform/input/AxisSmoother.h"
#include "platform/input/InputFixture.h"

#include <vector>

namespace Crashmoor {
namespace {

TEST(InputAxisSmootherTest, RisesFallsAndSnapsOnReversal) {
    // Frames of 0.1 s: 0.3 per frame towards the keys or back to 0.
    struct Step {
        float raw;
        float expected;
    };
    // One smoother is carried through all the rows, so each expected value builds on the row
    // before and their order matters.
    const Step steps[] = {
        {1, 0.3f}, {1, 0.6f}, {1, 0.9f}, {1, 1.0f}, {1, 1.0f},  // rises, clamps at 1
        {0, 0.7f}, {0, 0.4f},                                   // gravity
        {-1, -0.3f},                                            // reversal: snap to 0, then move
        {-1, -0.6f}, {0, -0.3f}, {0, 0.0f}, {0, 0.0f},          // back to rest, no overshoot
        {1, 0.3f}, {0, 0.0f}, {-1, -0.3f},
    };
    AxisSmoother axis;
    int frame = 0;
    for (const Step& s : steps) EXPECT_NEAR(axis.Step(s.raw, 0.1f), s.expected, 1e-5f) << "frame " << frame++;

    // Without snapping, a reversal moves back from the current value: 0.2 s up gives 0.6, then 0.1
    // s down gives 0.3. With snapping the result would be -0.3.
    AxisSmoother noSnap;
    noSnap.snap = false;
    noSnap.Step(1, 0.2f);
    EXPECT_NEAR(noSnap.Step(-1, 0.1f), 0.3f, 1e-5f);
}

using InputAxisTest = InputFixture;

TEST_F(InputAxisTest, RawAxesFromKeysAndStick) {
    struct Case {
        std::vector<KeyCode> keys;
        float stickX, stickY;
        float horizontal, vertical;
        const char* why;
    };
    // Opposite keys sum to 0 and keys on the same side count once. Between keys and stick the
    // larger magnitude wins, so a held key's -1 beats 0.5, but cancelled keys let 0.6 through.
    // Outside the dead zone the stick's value is passed on without rescaling.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, "nothing"},
        {{KeyCode::RightArrow}, 0, 0, 1, 0, "arrow right"},
        {{KeyCode::A}, 0, 0, -1, 0, "A is left"},
        {{KeyCode::W}, 0, 0, 0, 1, "W is up"},
        {{KeyCode::DownArrow}, 0, 0, 0, -1, "arrow down"},
        {{KeyCode::D, KeyCode::LeftArrow}, 0, 0, 0, 0, "opposite keys cancel"},
        {{KeyCode::D, KeyCode::RightArrow}, 0, 0, 1, 0, "two keys one way do not add"},
        {{}, 0.5f, -0.75f, 0.5f, -0.75f, "stick"},
        {{}, 0.1f, -0.18f, 0, 0, "inside the dead zone"},
        {{KeyCode::LeftArrow}, 0.5f, 0, -1, 0, "keys win when larger"},
        {{KeyCode::S, KeyCode::W}, 0, 0.6f, 0, 0.6f, "stick when the keys cancel"},
    };
    for (const Case& c : cases) {
        // The script keeps its state between rows, so keys are let go here and both stick axes are
        // written in every row, even when they are 0.
        script->ReleaseAll();
        for (KeyCode key : c.keys) script->Press(key);
        script->SetGamepadAxis(GamepadAxis::LeftX, c.stickX);
        script->SetGamepadAxis(GamepadAxis::LeftY, c.stickY);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.why;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.why;
    }
}

TEST_F(InputAxisTest, KeysAreSmoothedOverRealTimeAndTheStickIsNot) {
    script->Press(KeyCode::RightArrow);
    // At 3 per second, each 0.05 s frame adds 0.15, while the raw value is already 1 in the first
    // frame.
    const float expected[] = {0.15f, 0.30f, 0.45f};
    for (float e : expected) {
        Frame(0.05f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), e, 1e-5f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    script->Release(KeyCode::RightArrow);
    script->Press(KeyCode::LeftArrow);
    Frame(0.05f);
    // The value was 0.45. It drops to 0 and moves 0.15 the other way within one frame; without the
    // snap it would read 0.30.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f) << "snapped through 0";

    script->ReleaseAll();
    script->SetAxis("Vertical", 0.8f);
    Frame(0.05f);
    // The stick's 0.8 arrives whole in one frame, where a smoothed key would have reached 0.15.
    // Meanwhile Horizontal falls back from -0.15 to 0 at the key rate.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
}

TEST_F(InputAxisTest, UnknownAxesReadZeroAndWarnOnce) {
    LogCapture log;
    Frame();
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f) << "names are exact";
    // Two reads of "Throttle", smoothed and raw, share one warning. The second warning in the
    // total below belongs to "horizontal", which differs from the real name by its case.
    EXPECT_EQ(log.Count("unknown input axis \"Throttle\""), 1u);
    EXPECT_EQ(log.Count("unknown input axis"), 2u);
}

} // namespace
} // namespace Crashmoor
