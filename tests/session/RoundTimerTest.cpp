// The round clock: counting only while the session runs, extra time below 20 s, the round's
// end at 0, and the developer switch.
#include "session/RoundTimer.h"
#include "session/SessionTestKit.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Both the extra-time event and the end of the round are written to one list, so the tests can
// check their order as well as their number. Time is advanced by frames of chosen length, and the
// clock counts only once StartRound() has put the game manager into the Game state.
class RoundTimerTest : public SessionTest {
protected:
    RoundTimerTest() {
        // The clock limits how much time one frame may take, so without this a step of 60 seconds
        // would be cut short.
        world->GetClock().maximumDeltaTime = 1000.0f; // let one frame take a whole round
        GameObject* session = Spawn(R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "RoundTimer" } ] })");
        manager = session->GetComponent<GameManager>();
        timer = session->GetComponent<RoundTimer>();
        extraToken = timer->OnExtraTimeActivatedEvent.Subscribe([this] { events.push_back("extra"); });
        stateToken = manager->OnGameStateChanged.Subscribe([this](GameState s) {
            if (s == GameState::Complete) events.push_back("complete");
        });
    }
    // One frame passes before the state changes, so the components have started; it costs no round
    // time because the session is not running yet.
    void StartRound() {
        Frames(1);
        manager->ChangeGameState(GameState::Game);
    }

    GameManager* manager = nullptr;
    RoundTimer* timer = nullptr;
    std::vector<std::string> events;
    // The subscriptions are kept as members so that they last for the whole test.
    Subscription extraToken, stateToken;
};

using Events = std::vector<std::string>;

// The 120 idle frames must take nothing off the clock. The first half second of play then leaves
// 80 - 0.5 = 79.5.
TEST_F(RoundTimerTest, WaitsAtTheFullRoundUntilTheSessionStarts) {
    Frames(120);
    EXPECT_FLOAT_EQ(timer->Timer(), GameConstants::ROUND_TIME);
    EXPECT_FALSE(timer->ExtraTimeEnabled());
    manager->ChangeGameState(GameState::Game);
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(timer->Timer(), 79.5f);
}

struct FramesCase {
    const char* name;
    std::vector<double> frames; // frame times after the start, seconds
    float remaining;            // Timer afterwards
    Events events;
};

void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.name; }

class RoundTimerFrames : public RoundTimerTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(RoundTimerFrames, RaisesExtraTimeBelowTwentyAndEndsAtZero) {
    const FramesCase& c = GetParam();
    StartRound();
    for (double dt : c.frames) Frames(1, dt);
    EXPECT_FLOAT_EQ(timer->Timer(), c.remaining);
    EXPECT_EQ(events, c.events);
}

// The round lasts 80 seconds, so 60 leave exactly 20, which is not yet below the limit. The value
// is not held at 0: one frame of 100 leaves -20. In the last case 70 and 9.75 leave 0.25, the next
// 0.5 ends the round at -0.25, and the two frames after that change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTimerFrames,
    ::testing::Values(
        FramesCase{"ExactlyTwentyIsNotYetExtraTime", {60.0}, 20.0f, {}},
        FramesCase{"JustBelowTwentyIs", {60.0, 0.25}, 19.75f, {"extra"}},
        FramesCase{"OneFrameFromAboveTwentyToZeroRaisesBothInOrder", {79.0, 1.0}, 0.0f, {"extra", "complete"}},
        FramesCase{"OneFrameTakingTheWholeRound", {100.0}, -20.0f, {"extra", "complete"}},
        FramesCase{"EndsSlightlyBelowZeroAndStopsThere", {70.0, 9.75, 0.5, 0.5, 0.5}, -0.25f, {"extra", "complete"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundTimerTest, AnotherEndOfTheSessionFreezesTheClock) {
    StartRound();
    Frames(1, 30.0);
    manager->LevelCompleteCall(); // e.g. the last car standing
    // If the clock still ran, these 90 seconds would take it from 50 through both limits and add
    // an extra-time event.
    Frames(3, 30.0);
    EXPECT_FLOAT_EQ(timer->Timer(), 50.0f);
    EXPECT_EQ(events, (Events{"complete"}));
}

TEST_F(RoundTimerTest, DeveloperSwitchRaisesExtraTimeAtOnceAndTheAutomaticOneStaysQuiet) {
    StartRound();
    Frames(1, 5.0);
    timer->TEST_EnableExtraTime();
    EXPECT_TRUE(timer->ExtraTimeEnabled());
    EXPECT_EQ(events, (Events{"extra"}));
    // The clock goes from 75 to 15 and so passes 20, but extra time is already on and is not
    // announced twice. The following 20 seconds end the round as usual.
    Frames(1, 60.0);
    EXPECT_EQ(events, (Events{"extra"}));
    Frames(1, 20.0);
    EXPECT_EQ(events, (Events{"extra", "complete"}));
}

// This timer did not exist when the state changed, so it cannot depend on that event alone and has
// to take the running state into account when it starts.
TEST_F(RoundTimerTest, TimerCreatedAfterTheStartRunsAtOnce) {
    StartRound();
    auto* late = world->CreateObject("widget")->AddComponent<RoundTimer>();
    Frames(1, 1.0);
    EXPECT_FLOAT_EQ(late->Timer(), 79.0f);
}

} // namespace
