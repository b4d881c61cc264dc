/*
 * Checks the scripted backend that the other input tests rely on. Actions are queued against a
 * poll number, and each Frame makes one poll, so in these tests poll and frame numbers agree. An
 * action changes keys just before its poll is read, and Input turns those changes into down and up
 * events for that frame.
 */
#include "platform/core/Log.h"
#include "platform/input/InputFixture.h"

#include <vector>

namespace Crashmoor {
namespace {

using ScriptedInputTest = InputFixture;

TEST_F(ScriptedInputTest, ScheduledChangesShowOnTheirFrame) {
    script->At(3, [](ScriptedInput& s) { s.Press(KeyCode::Space); });
    script->At(5, [](ScriptedInput& s) { s.Release(KeyCode::Space); });
    // Same poll, given later: runs after the first one of that poll.
    script->At(3, [](ScriptedInput& s) { s.Release(KeyCode::Space); s.Press(KeyCode::X); });
    // An action may queue another while the queue is being worked through, so running actions must
    // tolerate additions to it.
    script->At(2, [](ScriptedInput& s) {
        s.Press(KeyCode::E);
        s.At(4, [](ScriptedInput& inner) { inner.Release(KeyCode::E); }); // scheduled from an action
    });

    // Every frame that reports an event is collected, so an event repeated on a later frame would
    // fail the comparison too.
    std::vector<int> spaceDown, xDown, eUp;
    for (int frame = 1; frame <= 6; ++frame) {
        Frame();
        if (Input::GetKeyDown(KeyCode::Space)) spaceDown.push_back(frame);
        if (Input::GetKeyDown(KeyCode::X)) xDown.push_back(frame);
        if (Input::GetKeyUp(KeyCode::E)) eUp.push_back(frame);
    }
    EXPECT_EQ(spaceDown, std::vector<int>{3}) << "pressed and released before poll 3: a tap";
    EXPECT_EQ(xDown, std::vector<int>{3});
    EXPECT_EQ(eUp, std::vector<int>{4});
    EXPECT_EQ(script->PollCount(), 6u);
}

TEST_F(ScriptedInputTest, UnknownStickNamesWarn) {
    LogCapture log;
    script->SetAxis("Steering", 1.0f);
    EXPECT_TRUE(log.Contains("no axis \"Steering\""));
    // The scripted "Horizontal" drives the left stick's x axis, and the value is limited to 1 by
    // the time it is read.
    script->SetAxis("Horizontal", 3.0f); // beyond the stick's travel
    Frame();
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 1.0f);
}

} // namespace
} // namespace Crashmoor
