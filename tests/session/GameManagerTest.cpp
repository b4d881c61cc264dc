// The fight's state machine: the start by first press or after 0.5 s, session start and end
// to every subscriber, the round's end, level reloads, the tutorial and the milestone.
#include "audio/AudioManager.h"
#include "platform/core/Log.h"
#include "session/GameSessionContainer.h"
#include "session/SessionTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using States = std::vector<GameState>;

// Records every state change and the frame it happened in.
struct StateLog {
    // The vectors are declared before the token, so they exist before the handler is subscribed
    // and are destroyed after the token.
    States states;
    std::vector<uint64_t> frames;
    Subscription token;
    // The handler captures this, so a StateLog must stay where it was built while subscribed:
    // don't copy it, move it or keep it in a container that relocates its elements.
    explicit StateLog(GameManager& m)
        : token(m.OnGameStateChanged.Subscribe([this](GameState s) {
              states.push_back(s);
              frames.push_back(Time::FrameCount());
          })) {}
};

// Both frame numbers use 0 as "none", which is free because the manager first runs in frame 1.
// startFrame is when the round begins, countdown included: a press in frame 10 with 0.5 s of
// countdown gives 40.
struct StartCase {
    const char* name;
    bool waitForStartClick;
    uint64_t pressAtFrame; // 0: no press
    uint64_t startFrame;   // 0: never starts within two seconds
    double countdown = 0.0; // seconds from the go to the round's start
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as StartCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class GameStart : public SessionTest, public ::testing::WithParamInterface<StartCase> {};

// Runs one row of the table for 120 frames, two seconds at 60 frames a second, and compares the
// frame of the one state change with the row. The latest expected start is frame 61, so a second
// start would still have time to show up in the log.
TEST_P(GameStart, ByFirstPressOrHalfASecondAfterFirstRun) {
    const StartCase& c = GetParam();
    GameManager::TEST_SetStartCountdownAllowed(true);
    GameManager* manager = SpawnManager(c.waitForStartClick, nullptr, c.countdown);
    ASSERT_TRUE(manager);
    StateLog log(*manager);
    // Press and release are both scripted for the same frame, so the input is a complete tap and
    // no pointer stays down for the later one.
    if (c.pressAtFrame) input->At(c.pressAtFrame, [](ScriptedInput& in) {
        in.PressPointer({5, 5});
        in.ReleasePointer();
    });
    // Rows that expect no start don't get this press, because it would start them. In
    // AutoStartThenTheCountdown the round begins in frame 61, so here the press lands in the last
    // frame before it and must not shift it.
    if (c.startFrame) input->At(60, [](ScriptedInput& in) { // a later press changes nothing
        in.PressPointer({5, 5});
        in.ReleasePointer();
    });
    Frames(120);
    // Returns early because the checks below read log.frames[0], which doesn't exist when no
    // change was recorded.
    if (c.startFrame == 0) {
        EXPECT_EQ(manager->GameState(), GameState::Start);
        EXPECT_TRUE(log.states.empty());
        EXPECT_TRUE(ProbeOf(manager)->calls.empty());
        return;
    }
    // This has to be an ASSERT: it proves the log holds exactly one entry before the next line
    // indexes it.
    ASSERT_EQ(log.states, (States{GameState::Game}));
    EXPECT_EQ(log.frames[0], c.startFrame);
    EXPECT_TRUE(manager->SessionStarted());
    EXPECT_EQ(ProbeOf(manager)->calls, (std::vector<std::string>{"start"}));
}

// The manager first runs in frame 1 (at 1/60 s); 0.5 s later is frame 31.
INSTANTIATE_TEST_SUITE_P(Cases, GameStart,
                         ::testing::Values(StartCase{"WaitsForeverWithoutAPress", true, 0, 0},
                                           StartCase{"PressStarts", true, 10, 10},
                                           StartCase{"AutoStartsAfterHalfASecond", false, 0, 31},
                                           StartCase{"PressBeforeTheAutoStart", false, 5, 5},
                                           StartCase{"AutoStartBeforeALatePress", false, 45, 31},
                                           // Half a second of countdown is 30 frames after the go.
                                           StartCase{"PressThenTheCountdown", true, 10, 40, 0.5},
                                           StartCase{"AutoStartThenTheCountdown", false, 0, 61, 0.5},
                                           StartCase{"PressDuringTheCountdownChangesNothing", true, 5, 35, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pausing the clock must hold up two things: the wait for the first press, which ignores a tap
// made meanwhile, and a countdown already under way, which keeps its remaining time.
TEST_F(SessionTest, CountdownStandsWhileGameTimeStandsAndAPressThenStartsNothing) {
    GameManager::TEST_SetStartCountdownAllowed(true);
    GameManager* manager = SpawnManager(true, nullptr, 0.5);
    ASSERT_TRUE(manager);
    Frames(2);
    world->GetClock().paused = true;
    // Scripted two frames ahead, so it falls well inside the ten paused frames that follow.
    input->At(Time::FrameCount() + 2, [](ScriptedInput& in) {
        in.PressPointer({5, 5});
        in.ReleasePointer();
    });
    Frames(10);
    EXPECT_TRUE(manager->WaitingForStart()) << "a press under the pause panel is no go";
    world->GetClock().paused = false;
    // With the clock running again, this tap arrives in the first of the next eleven frames and is
    // the real go.
    input->At(Time::FrameCount() + 1, [](ScriptedInput& in) {
        in.PressPointer({5, 5});
        in.ReleasePointer();
    });
    Frames(11);
    ASSERT_FALSE(manager->WaitingForStart());
    // The frame of the press sets the countdown to 0.5 s and the ten after it take 1/60 s each,
    // leaving about 0.333 s, or 20 frames.
    EXPECT_NEAR(manager->StartCountdownLeft(), 0.5 - 10.0 / 60.0, 1e-6);
    world->GetClock().paused = true;
    // Sixty frames would use up the remaining 20 three times over if the countdown ran on real
    // time.
    Frames(60);
    EXPECT_EQ(manager->GameState(), GameState::Start) << "the countdown waits with the fight";
    world->GetClock().paused = false;
    // Twenty frames finish the countdown; the extra one keeps the check clear of rounding in the
    // summed frame times.
    Frames(21);
    EXPECT_EQ(manager->GameState(), GameState::Game);
    EXPECT_LT(manager->StartCountdownLeft(), 0.0);
}

TEST_F(SessionTest, SubscriberJoiningAfterTheStartBehavesAsStartedWithoutAStartCall) {
    // With true the manager waits for a press, so no automatic start can interfere and the test
    // sets the state by hand. Most tests below rely on this.
    GameManager* manager = SpawnManager(true);
    Frames(1);
    manager->ChangeGameState(GameState::Game);
    // The probe joins a session already running. It must learn that from the state at
    // subscription, since the start call has gone by and isn't repeated for it.
    auto* late = world->CreateObject("late")->AddComponent<SessionProbe>();
    Frames(1);
    EXPECT_TRUE(late->startedAtSubscription);
    EXPECT_TRUE(late->sessionStarted);
    EXPECT_TRUE(late->calls.empty());
    // Joining late doesn't cost the probe the end call, which also resets its own started flag.
    manager->LevelCompleteCall();
    EXPECT_EQ(late->calls, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(late->sessionStarted);
}

TEST_F(SessionTest, RoundEndsOnceWhenCompletedTwiceInOneFrame) {
    GameManager* manager = SpawnManager(true);
    StateLog log(*manager);
    Frames(1);
    manager->LevelCompleteCall(); // not yet in Game: ignored
    EXPECT_EQ(manager->GameState(), GameState::Start);
    manager->ChangeGameState(GameState::Game);
    manager->ChangeGameState(GameState::Game); // same state: nothing
    // No frame runs between these two calls, so the second can't lean on a per-frame update to be
    // ignored. The log must hold one Complete and the probe one end.
    manager->LevelCompleteCall();
    manager->LevelCompleteCall();
    EXPECT_EQ(log.states, (States{GameState::Game, GameState::Complete}));
    EXPECT_EQ(ProbeOf(manager)->calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(manager->SavingEndGameData());
    EXPECT_FALSE(manager->SessionStarted());
}

TEST_F(SessionTest, RoundDoesNotEndWhileTheApplicationIsNotPlaying) {
    GameManager* manager = SpawnManager(true);
    Frames(1);
    manager->ChangeGameState(GameState::Game);
    Application::SetPlaying(false);
    Frames(1); // the manager copies the flag each frame
    manager->LevelCompleteCall();
    EXPECT_EQ(manager->GameState(), GameState::Game);
    Application::SetPlaying(true);
    // The restored flag needs a frame to reach the manager too; without it the next call would
    // still be refused.
    Frames(1);
    manager->LevelCompleteCall();
    EXPECT_EQ(manager->GameState(), GameState::Complete);
}

TEST_F(SessionTest, ReloadingTheLevelEndsTheSessionAndWaitsForANewPress) {
    GameManager* manager = SpawnManager(false);
    StateLog log(*manager);
    // The automatic start comes in frame 31, so 40 frames are enough.
    Frames(40); // auto start
    ASSERT_EQ(manager->GameState(), GameState::Game);
    // The whole reload happens inside this call: LoadingLevel and Start are both logged before
    // another frame runs. The session ends although the round never reached Complete.
    manager->NextLevelCall();
    EXPECT_EQ(log.states, (States{GameState::Game, GameState::LoadingLevel, GameState::Start}));
    EXPECT_EQ(ProbeOf(manager)->calls, (std::vector<std::string>{"start", "end"}));
    // A full second, twice the automatic start's delay, so a second automatic start would be
    // noticed.
    Frames(60);
    EXPECT_EQ(manager->GameState(), GameState::Start) << "the auto start runs once per manager";
    Tap();
    Frames(1);
    EXPECT_EQ(manager->GameState(), GameState::Game);
    // Restarting also returns to Start within the call.
    manager->RestartCall();
    EXPECT_EQ(manager->GameState(), GameState::Start);
}

TEST_F(SessionTest, StartingTheGameStartsTheGameMusic) {
    GameManager* manager = SpawnManager(true);
    Frames(1);
    EXPECT_EQ(AudioManager::GetCurrent()->PlayingMusicType(), MusicType::NoMusic);
    // The music is checked straight after this call, so it has to start during the state change
    // and not in a later frame.
    manager->ChangeGameState(GameState::Game);
    EXPECT_EQ(AudioManager::GetCurrent()->PlayingMusicType(), MusicType::GameTrack);
}

// Both numbers count from zero: league 0, stage 1 is the second round of the first league.
struct MilestoneCase {
    int league;
    int stage;
    bool reached;
};

void PrintTo(const MilestoneCase& c, std::ostream* os) {
    *os << "league " << c.league << " stage " << c.stage;
}

class SecondRoundMilestone : public SessionTest, public ::testing::WithParamInterface<MilestoneCase> {};

// The milestone is raised while the state changes to Game, so the saved league and stage and the
// subscriber must all be in place before that.
TEST_P(SecondRoundMilestone, OnlyInTheFirstLeaguesSecondRound) {
    const MilestoneCase& c = GetParam();
    Saves::SaveCurrentLeagueNumber(c.league);
    PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, c.stage);
    std::vector<Milestone> reached;
    // The handler writes to reached by reference; the token is declared after it and so is
    // destroyed first.
    auto token = MilestoneExtension::OnMilestoneReachedEvent().Subscribe([&](Milestone m) { reached.push_back(m); });
    GameManager* manager = SpawnManager(true);
    Frames(1);
    manager->ChangeGameState(GameState::Game);
    EXPECT_EQ(reached, c.reached ? std::vector<Milestone>{Milestone::SecondRoundStarted} : std::vector<Milestone>{});
}

// League 0 fails one stage below and one above, and stage 1 fails in the next league. The row with
// -4 shows that a negative league number doesn't count as the first league.
INSTANTIATE_TEST_SUITE_P(Cases, SecondRoundMilestone,
                         ::testing::Values(MilestoneCase{0, 1, true}, MilestoneCase{0, 0, false},
                                           MilestoneCase{0, 2, false}, MilestoneCase{1, 1, false},
                                           MilestoneCase{-4, 1, false}));

TEST_F(SessionTest, OneTutorialAFightUnderTheSessionUntilItIsCompleted) {
    GameManager::TEST_SetTutorialAllowed(true);
    TempDir content;
    content.Write("Main/Tutorial.json", R"({ "name": "Tutorial" })");
    // Templates are now read from the temporary folder, where Main/Tutorial is the one file
    // written.
    Resources::SetRoot(content.Path());
    GameObject* host = world->CreateObject("container");
    GameObject* session = Spawn(R"({ "name": "Session", "components": [ { "type": "GameManager" } ] })", host);
    auto* manager = session->GetComponent<GameManager>();
    // Counts direct children by name, so the tutorial has to hang right under the session object.
    auto tutorials = [&] {
        int n = 0;
        for (const auto& child : session->Children()) n += child->Name() == "Tutorial" ? 1 : 0;
        return n;
    };
    Frames(1);
    EXPECT_EQ(tutorials(), 0);
    manager->ChangeGameState(GameState::Game);
    EXPECT_EQ(tutorials(), 1);
    // Takes the same manager out of Game and back: Complete, then the reload to Start, then Game a
    // second time. Entering Game again must not add another tutorial.
    manager->LevelCompleteCall();
    manager->NextLevelCall();
    manager->ChangeGameState(GameState::Game);
    EXPECT_EQ(tutorials(), 1) << "state changes within the fight make no more";

    // A second manager is a new fight and would be due its own tutorial; the saved mark is what
    // keeps its session without children.
    Saves::MarkTutorialReady();
    GameObject* next = Spawn(R"({ "name": "Session2", "components": [ { "type": "GameManager" } ] })", host);
    next->GetComponent<GameManager>()->ChangeGameState(GameState::Game);
    EXPECT_EQ(next->ChildCount(), 0u);
}

TEST_F(SessionTest, MissingTutorialIsLoggedOnceAndTheFightGoesOn) {
    GameManager::TEST_SetTutorialAllowed(true);
    TempDir content;
    // The folder is left empty, so the lookup of the tutorial template fails.
    Resources::SetRoot(content.Path());
    GameObject* session = Spawn(R"({ "name": "Session", "components": [ { "type": "GameManager" } ] })");
    auto* manager = session->GetComponent<GameManager>();
    Frames(1);
    LogCapture capture;
    manager->ChangeGameState(GameState::Game);
    EXPECT_TRUE(manager->SessionStarted());
    // A second state change after the failed lookup, to show that the message isn't logged again.
    manager->ChangeGameState(GameState::Complete);
    EXPECT_EQ(capture.Count("no tutorial template at Main/Tutorial"), 1u);
}

TEST_F(SessionTest, SettingsComeFromContentOrFromDefaultsWithOneWarning) {
    GameManager* authored = SpawnManager(true);
    ASSERT_TRUE(authored->GameSettings());
    EXPECT_EQ(authored->GameSettings()->AssetPath(), "Scriptables/Settings/GameSettings");
    // The test asks that the colour is some entry of the palette, not which one.
    const Color colour = authored->GameSettings()->GetAllowedColor();
    const auto& palette = authored->GameSettings()->_colorPalette->_palette;
    EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end());

    // Capturing starts after the authored manager was made, so the count covers the bare one
    // alone.
    LogCapture capture;
    GameObject* bare = Spawn(R"({ "name": "Bare", "components": [ { "type": "GameManager" } ] })");
    auto* manager = bare->GetComponent<GameManager>();
    ASSERT_TRUE(manager->GameSettings());
    EXPECT_FLOAT_EQ(manager->GameSettings()->EnemiesRespawnTime(), 5.0f);
    EXPECT_FLOAT_EQ(manager->GameSettings()->PlayerRespawnTime(), 2.0f);
    EXPECT_EQ(manager->GameSettings()->GetAllowedColor(), Color(1.0f));
    EXPECT_EQ(capture.Count("WARNING - no game settings set"), 1u);
    EXPECT_EQ(GameManager::Current().Get(), manager) << "the newest manager is the current one";
}

TEST_F(SessionTest, ManagerPreparesBeforeEverySessionComponent) {
    // The probes are listed first, yet the manager's creation step runs before theirs.
    GameObject* session = Spawn(R"({ "name": "Session",
        "components": [ { "type": "SessionProbe" }, { "type": "GameManager" } ],
        "children": [ { "name": "Child", "components": [ { "type": "SessionProbe" } ] } ] })");
    auto* manager = session->GetComponent<GameManager>();
    EXPECT_EQ(session->GetComponent<SessionProbe>()->managerAtAwake.Get(), manager);
    EXPECT_EQ(session->Find("Child")->GetComponent<SessionProbe>()->managerAtAwake.Get(), manager);
    EXPECT_EQ(Application::TargetFrameRate(), GameManager::TARGET_FRAME_RATE);
    EXPECT_TRUE(Application::MultiTouchEnabled());
}

TEST_F(SessionTest, DestroyedManagerTellsItsListenersUnlessTheApplicationIsClosing) {
    // Made before the loop because making a container clears the closing flag, as the container's
    // own test shows; one made after the quit notice would undo it.
    GameSessionContainer::Instance();
    int told = 0;
    // The closing pass has to come last, since the flag would stay set for a normal pass after it.
    for (bool closing : {false, true}) {
        GameManager* manager = SpawnManager(true);
        auto token = manager->OnGameManagerDestroyedEvent.Subscribe([&] { ++told; });
        if (closing) Application::NotifyQuitting();
        EXPECT_EQ(GameSessionContainer::ApplicationIsClosing(), closing);
        // Destroy takes effect at the end of the frame, hence the frame before Current is checked.
        world->Destroy(&manager->GetGameObject());
        Frames(1);
        EXPECT_FALSE(GameManager::Current()) << "Current reads as null once the manager is gone";
    }
    // The one call comes from the first pass; the closing pass adds none.
    EXPECT_EQ(told, 1);
}

// The lookup goes by the component type given as template argument, so an empty component is
// enough to stand in for an input module.
struct FakeInputModule : Component {};

TEST_F(SessionTest, PlayerInputModuleIsFoundOnceAndFoundAgainWhenGone) {
    GameManager* manager = SpawnManager(true);
    // Finding nothing must not be remembered, or the module added on the next line would be
    // missed.
    EXPECT_FALSE(manager->GetPlayerInputModule<FakeInputModule>());
    auto* first = world->CreateObject("input")->AddComponent<FakeInputModule>();
    EXPECT_EQ(manager->GetPlayerInputModule<FakeInputModule>().Get(), first);
    auto* second = world->CreateObject("input2")->AddComponent<FakeInputModule>();
    EXPECT_EQ(manager->GetPlayerInputModule<FakeInputModule>().Get(), first) << "cached";
    // Destroyed at once, with no frame in between: the next lookup has to notice by itself that
    // its cached module is gone and search again.
    world->DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(manager->GetPlayerInputModule<FakeInputModule>().Get(), second);
}

} // namespace
