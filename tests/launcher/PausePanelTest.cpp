// The fight's pause in a window: Esc stops game time and shows the panel, Esc or Resume goes
// on; losing focus pauses too; away from a fight Esc is left alone.
#include "drivers/PlayerController.h"
#include "launcher/PausePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Pauses and resumes a fight by key, gamepad button, on-screen button and window focus, and checks
// that the panel's own state, its visible object and the world clock agree. The fixture places one
// PausePanel in the world; tests that need a fight call StartFight first. A press is followed by a
// frame before its effect is checked, because the panel learns of input during updates. Focus
// changes are handed to the panel directly.
class PausePanelTest : public SessionFixture {
protected:
    PausePanelTest() {
        ui = &world->GetOrCreateSystem<UiSystem>();
        pause = world->CreateObject("Pause")->AddComponent<PausePanel>();
    }
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        // Up to 120 frames for the round to start, stopping at the first that finds it started.
        // Current() is tested first because there may be no manager yet.
        for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
        ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
        Frames(30);
    }
    void PressEscape() {
        input->Tap(KeyCode::Escape);
        Frames(1);
    }
    // A click at the centre of the resume button, as the UI routes it.
    void ClickResume() {
        Frames(1); // the panel opened during a frame's updates is laid out at the next
        RectTransform* r = pause->ResumeButton()->GetComponent<RectTransform>();
        const Vector2 at = r->Rect().Center();
        // Press and release fall in separate frames, so the UI gets one update with the pointer
        // down and one with it up.
        input->PressPointer(at);
        Frames(1);
        input->ReleasePointer();
        Frames(1);
    }
    Vector3 PlayerPosition() const { return PlayerController::Current()->Position(); }

    UiSystem* ui = nullptr;
    PausePanel* pause = nullptr;
};

} // namespace

TEST_F(PausePanelTest, EscapeStopsGameTimeAndEscapeAgainGoesOn) {
    StartFight();
    ASSERT_TRUE(PausePanel::FightRunning());
    PressEscape();
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_TRUE(pause->Panel()->ActiveSelf());
    const double gameTime = Time::Now();
    const Vector3 at = PlayerPosition();
    Frames(60);
    // Exact equality on purpose: a paused clock must not advance at all in 60 frames, not merely
    // slow down.
    EXPECT_EQ(Time::Now(), gameTime) << "the round clock stands";
    EXPECT_EQ(PlayerPosition(), at) << "physics stands";
    EXPECT_GT(Time::RealtimeSinceStartup(), 0.0);
    PressEscape();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(pause->Panel()->ActiveSelf());
    Frames(10);
    EXPECT_GT(Time::Now(), gameTime);
}

TEST_F(PausePanelTest, ResumeButtonGoesOnAndThePanelSaysWhatItIs) {
    StartFight();
    PressEscape();
    ASSERT_TRUE(pause->IsPaused());
    bool titled = false;
    for (Text* t : pause->Panel()->GetComponentsInChildren<Text>()) titled = titled || t->GetText() == "PAUSED";
    EXPECT_TRUE(titled);
    ClickResume();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, PausingLeavesTheGamesTimeScaleAlone) {
    StartFight();
    // The pause has to live in the clock's paused flag. One that worked through the time scale and
    // put back 1 on resume would end the tutorial's stop; here 0 must survive both presses.
    Time::SetTimeScale(0.0f); // the tutorial's own pause
    PressEscape();
    PressEscape();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(PausePanelTest, LosingFocusInAFightPausesUntilThePlayerResumes) {
    StartFight();
    pause->SetWindowFocused(false);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(world->GetClock().paused);
    // Regaining focus does not undo the pause during a fight; that takes a press from the player.
    pause->SetWindowFocused(true);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused()) << "coming back finds the fight waiting";
    EXPECT_TRUE(world->GetClock().paused);
    PressEscape();
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, AwayFromAFightEscapeIsLeftAloneAndFocusOnlyStopsTime) {
    ASSERT_FALSE(PausePanel::FightRunning());
    PressEscape();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(pause->Panel()->ActiveSelf());
    pause->SetWindowFocused(false);
    // No frame runs between the call and the check, so the focus change has to reach the clock at
    // once. With no fight it is undone just as directly when focus returns.
    EXPECT_TRUE(world->GetClock().paused);
    EXPECT_FALSE(pause->Panel()->ActiveSelf());
    pause->SetWindowFocused(true);
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, LeavingTheFightWhilePausedTakesThePauseAlong) {
    StartFight();
    PressEscape();
    ASSERT_TRUE(pause->IsPaused());
    // The session ends with the clock still paused. The pause must go with it, or game time would
    // stand still after the fight is gone.
    GameSessionContainer::Instance()->StopGameSession(false);
    Frames(2);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, AGamepadsStartButtonPausesAndResumesToo) {
    StartFight();
    input->Tap(PausePanel::PAD_PAUSE_BUTTON);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused());
    input->Tap(PausePanel::PAD_PAUSE_BUTTON);
    Frames(1);
    EXPECT_FALSE(pause->IsPaused());
}
