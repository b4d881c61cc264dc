// Fights played in the window: the menu's Play is held back and the fight starts in a fresh
// world, recorded as the player plays it (uneven frame times, a pause, the click that starts
// the round, a finger on a zone, the keyboard); its replay, played headless from the kept
// file, gives the same round, and the finish screen's "Replay" pays the round and asks for it.
#include "drivers/ButtonZone.h"
#include "drivers/ControlsUI.h"
#include "fight/BetweenFights.h"
#include "lab/LabSave.h"
#include "launcher/GameLauncher.h"
#include "launcher/ReplayRunner.h"
#include "launcher/WindowedFights.h"
#include "menus/FinishPanelUI.h"
#include "platform/ui/RectTransform.h"
#include "replay/ReplayFolder.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Crashmoor::Testing {
namespace {

class WindowedFightsTest : public SessionFixture {
protected:
    WindowedFightsTest() {
        world.reset();
        world = std::make_unique<World>();
        GameLauncher::AddSystems(*world);
    }
    ~WindowedFightsTest() override { FinishPanelUI::SetReplayHooks({}, {}); }

    // Runs frames through the recorder until `done` or `seconds` of 1/60 s frames have passed.
    template <class Pred>
    bool RunUntil(WindowedFights& fights, Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            fights.RunFrame(*world, FRAME);
        }
        return done();
    }

    TempDir dir;
};

Vector2 ZoneCentre(ControlButtonID id) {
    ControlsUI* layout = ControlsUI::PlayersLayout(true);
    if (!layout) return Vector2(-100.0f);
    Ref<ButtonZone> zone = layout->GetButton(id);
    const RectTransform* rect = zone ? zone->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Rect().Center() : Vector2(-100.0f);
}

TEST_F(WindowedFightsTest, AFightPlayedInTheWindowIsReplayedExactly) {
    // As a player meets it: the round's clock waits for the countdown after the click.
    GameManager::TEST_SetStartCountdownAllowed(true);
    LabSave::Prepare(0);
    GameLauncher::BuildStartScene(*world);
    WindowedFights fights(ReplayFolder::In(dir.Path()));
    for (int i = 0; i < 30; ++i) fights.RunFrame(*world, FRAME); // the player looks at the menu first

    EXPECT_FALSE(BetweenFights::PressPlay()) << "the fight is not started in the menu's world";
    ASSERT_TRUE(fights.FightWanted());
    fights.RunFrame(*world, FRAME);
    ASSERT_TRUE(fights.StartWantedFight(world));
    EXPECT_TRUE(BetweenFights::FightRunning());
    EXPECT_TRUE(fights.Recording());

    // The player: uneven frames, the round started by a click on no button at frame 20, a
    // thumb on the gas from frame 200 (the buttons show once the countdown is over), steering
    // on the keyboard, and a pause of a second.
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 50.0, 1.0 / 75.0, 0.031};
    int frame = 0;
    while (fights.Recording() && frame < 20000) {
        if (frame == 20) {
            input->PressPointer({640.0f, 420.0f});
            input->ReleasePointer();
        }
        if (frame == 200) input->BeginTouch(7, ZoneCentre(ControlButtonID::Gas));
        if (frame % 170 == 60) input->Press(KeyCode::A);
        if (frame % 170 == 110) input->Release(KeyCode::A);
        if (frame % 170 == 120) input->Press(KeyCode::D);
        if (frame % 170 == 150) input->Release(KeyCode::D);
        if (frame == 900) world->GetClock().paused = true;
        if (frame == 960) world->GetClock().paused = false;
        fights.RunFrame(*world, frameTimes[frame % 4]);
        ++frame;
    }
    ASSERT_FALSE(fights.Recording()) << "the round should have ended";
    input->EndTouch(7);
    const Replay* replay = fights.LastReplay();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->startFrame, 20u) << "the frame that read the click, not the countdown's end";
    EXPECT_EQ(replay->FrameCount(), static_cast<uint64_t>(frame));
    EXPECT_TRUE(std::any_of(replay->frameTimes.begin(), replay->frameTimes.end(),
                            [](const ReplayFrameRun& r) { return Replay::IsPausedFrame(r.seconds); }));
    auto has = [&](ControlButtonID id, ReplayButtonChange::Phase phase) {
        return std::any_of(replay->buttons.begin(), replay->buttons.end(), [&](const ReplayButtonChange& c) {
            return c.button == static_cast<uint8_t>(id) && c.phase == phase && c.down;
        });
    };
    EXPECT_TRUE(has(ControlButtonID::Gas, ReplayButtonChange::Phase::BeforePhysics)) << "the thumb, routed by the UI";
    EXPECT_TRUE(has(ControlButtonID::LeftSteer, ReplayButtonChange::Phase::Update)) << "the keyboard, pressed in the update";
    const auto kept = ReplayFolder(ReplayFolder::In(dir.Path())).List();
    ASSERT_EQ(kept.size(), 1u);
    // Every frame's own time is kept, and still the replay of a whole fight stays small.
    EXPECT_LT(std::filesystem::file_size(kept[0]), 300u * 1024u);
    RecordProperty("replay_bytes", std::to_string(std::filesystem::file_size(kept[0])));

    // The finish screen offers the replay; pressing it pays the round and closes the fight.
    FinishPanelUI* panel = world->FindObjectOfType<FinishPanelUI>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil(fights, [&] { return panel->ReplayButton() && panel->ReplayButton()->ActiveSelf(); }, 10.0));
    panel->Button_Replay();
    EXPECT_TRUE(fights.ReplayWanted());
    ASSERT_TRUE(RunUntil(fights, [] { return !GameManager::Current(); }, 10.0));
    const int coins = Saves::LoadCoins();

    // As the window does: the game's world goes before the replay plays in its own.
    const std::string figures = fights.LastRoundFigures();
    world.reset();
    fights.SetRecording(false);
    std::string error;
    const std::optional<Replay> loaded = Replay::Load(kept[0], error);
    ASSERT_TRUE(loaded) << error;
    const std::string line = ReplayRunner::Play(*loaded, error);
    ASSERT_FALSE(line.empty()) << error;
    nlohmann::json replayed = nlohmann::json::parse(line);
    EXPECT_EQ(replayed["coins_after"], coins) << "the Replay button pays the round as the skip button does";
    for (const char* finishField : {"league_completed", "coins_before", "coins_after"}) replayed.erase(finishField);
    EXPECT_EQ(replayed, nlohmann::json::parse(figures));
}

TEST_F(WindowedFightsTest, TheTutorialsFightsArePlayedWhereTheyStartAndNotRecorded) {
    WindowedFights fights(ReplayFolder::In(dir.Path()));
    GameLauncher::BuildStartScene(*world); // a first launch: the tutorial's fight starts at once
    EXPECT_FALSE(fights.FightWanted());
    EXPECT_TRUE(BetweenFights::FightRunning());
    for (int i = 0; i < 10; ++i) fights.RunFrame(*world, FRAME);
    EXPECT_FALSE(fights.Recording());
    EXPECT_EQ(fights.LastReplay(), nullptr);
}

} // namespace
} // namespace Crashmoor::Testing
