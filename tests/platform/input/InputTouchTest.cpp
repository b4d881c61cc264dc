/*
 * Checks how finger events turn into per-frame touches and how the primary finger stands in for
 * the mouse. A test scripts events, runs a frame to poll them, and compares the list that Touches
 * builds. A finger begins, then moves or stays, then ends or is cancelled, and it is gone from the
 * list one frame later. The last test swaps in its own backend to drop a finger without a lift.
 */
#include "platform/input/InputFixture.h"

#include <string>

namespace Crashmoor {
namespace {

using InputTouchTest = InputFixture;

// This frame's touches as "id:phase" words, e.g. "0:B 1:M".
std::string Touches() {
    std::string out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Indexed by the numeric value of the phase, so the letters must keep the order of
        // TouchPhase.
        static constexpr const char* PHASES[] = {"B", "M", "S", "E", "C"};
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ':' + PHASES[static_cast<int>(t.phase)];
    }
    return out;
}

TEST_F(InputTouchTest, PhasesOverAFingersLife) {
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    script->BeginTouch(0, {10, 20});
    Frame();
    EXPECT_EQ(Touches(), "0:B");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    Frame();
    EXPECT_EQ(Touches(), "0:S");
    script->MoveTouch(0, {14, 23});
    script->BeginTouch(1, {200, 300});
    Frame();
    EXPECT_EQ(Touches(), "0:M 1:B");
    // The change since the previous frame: (14 - 10, 23 - 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
    script->EndTouch(0);
    script->MoveTouch(1, {201, 300});
    Frame();
    EXPECT_EQ(Touches(), "0:E 1:M");
    script->CancelTouch(1);
    Frame();
    EXPECT_EQ(Touches(), "1:C");
    Frame();
    EXPECT_EQ(Touches(), "");

    // Outside the range: an empty touch.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Canceled);
}

TEST_F(InputTouchTest, AQuickTapBeginsThenEndsOnTheNextFrame) {
    script->BeginTouch(3, {5, 5});
    // Both events come before the first poll. The begin is shown first and the end waits a frame,
    // so no touch ends without having begun.
    script->EndTouch(3);
    Frame();
    EXPECT_EQ(Touches(), "3:B");
    Frame();
    EXPECT_EQ(Touches(), "3:E");
    Frame();
    EXPECT_EQ(Touches(), "");

    // A finger id freed between two frames may land again at once.
    script->BeginTouch(0, {1, 1});
    Frame();
    script->EndTouch(0);
    script->BeginTouch(0, {9, 9});
    Frame();
    // The same id appears twice in one frame, the old touch's end ahead of the new one's begin.
    // Code that reads touches cannot treat ids as unique within a frame.
    EXPECT_EQ(Touches(), "0:E 0:B");
}

TEST_F(InputTouchTest, TheScriptRejectsImpossibleFingers) {
    EXPECT_TRUE(script->BeginTouch(0, {0, 0}));
    EXPECT_FALSE(script->BeginTouch(0, {1, 1})) << "that finger is already down";
    EXPECT_FALSE(script->MoveTouch(4, {1, 1}));
    EXPECT_FALSE(script->EndTouch(4));
    // Finger 0 is already down, so ids from 1 up fill the remaining places exactly.
    for (int id = 1; id < MAX_TOUCHES; ++id) EXPECT_TRUE(script->BeginTouch(id, {0, 0}));
    EXPECT_FALSE(script->BeginTouch(MAX_TOUCHES, {0, 0})) << "no room";
    Frame();
    EXPECT_EQ(Input::TouchCount(), MAX_TOUCHES);
}

TEST_F(InputTouchTest, ThePrimaryFingerDrivesTheMouse) {
    script->BeginTouch(0, {50, 60});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PrimaryPointerDown());
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));

    script->BeginTouch(1, {300, 300});
    script->MoveTouch(0, {55, 60});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is no new press";
    EXPECT_FALSE(Input::PrimaryPointerDown());
    EXPECT_EQ(Input::MousePosition(), Vector2(55, 60)) << "the mouse follows the first finger";

    script->EndTouch(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The mouse stays where the primary finger lifted and does not jump to the finger still down
    // at (300, 300).
    EXPECT_EQ(Input::MousePosition(), Vector2(55, 60));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the remaining finger is not primary";

    script->EndTouch(1);
    // This frame leaves the screen empty before finger 2 lands. Being primary depends on that, not
    // on having id 0.
    Frame();
    script->BeginTouch(2, {7, 8});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a finger landing on an empty screen is primary";
    EXPECT_EQ(Input::MousePosition(), Vector2(7, 8));
}

TEST_F(InputTouchTest, WithoutMouseSimulationTouchesStayTouches) {
    Input::SetSimulateMouseWithTouches(false);
    // Gives the mouse a known position, so the last check can show that the touch did not move it.
    script->MovePointer({1, 2});
    Frame();
    script->BeginTouch(0, {50, 60});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::PrimaryPointerDown()) << "still a primary-pointer press";
    EXPECT_EQ(Input::MousePosition(), Vector2(1, 2));
}

TEST_F(InputTouchTest, SingleTouchReportsOnlyThePrimaryFinger) {
    Application::SetMultiTouchEnabled(false);
    script->BeginTouch(0, {1, 1});
    script->BeginTouch(1, {2, 2});
    Frame();
    EXPECT_EQ(Touches(), "0:B");
    script->EndTouch(0);
    Frame();
    EXPECT_EQ(Touches(), "0:E");
    Frame();
    EXPECT_EQ(Touches(), "") << "the other finger never becomes the one touch";
    // No frame is run before the next check. The limit applies when touches are read, and finger 1
    // was tracked all along, so it shows up as stationary rather than as a new touch.
    Application::SetMultiTouchEnabled(true);
    EXPECT_EQ(Touches(), "1:S");
}

// A backend that loses a finger without reporting its lift.
struct ForgetfulBackend final : IInputBackend {
    bool fingerDown = true;
    void Poll(RawInputState& next) override {
        // Returning without filling next reports no fingers at all, and no lift for the one that
        // was there.
        if (!fingerDown) return;
        next.touches[0] = RawTouch{0, {3, 3}, RawTouchState::Down};
        next.touchCount = 1;
    }
};

TEST_F(InputTouchTest, AFingerThatVanishesIsCanceled) {
    auto backend = std::make_shared<ForgetfulBackend>();
    Input::SetBackend(backend);
    Frame();
    Frame();
    EXPECT_EQ(Touches(), "0:S");
    backend->fingerDown = false;
    Frame();
    EXPECT_EQ(Touches(), "0:C");
    // The simulated button is released along with the lost finger, so it does not stay held.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Touches(), "");
}

} // namespace
} // namespace Crashmoor
