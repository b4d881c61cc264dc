// The fight's pause in a window: Esc stops game time and shows the panel, Esc or Resume goes
// on; losing focus pauses too; away from a fight Esc is left alone.
#include "drivers/PlayerController.h"
#include "audio/AudioManager.h"
#include "common/GameConstants.h"
#include "launcher/PausePanel.h"
#include "menus/MenuWindowsManager.h"
#include "progress/Saves.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "session/SceneLoader.h"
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

// Runs the pause panel in a live world and checks what it does to the fight, the clock and the
// HUD. Most tests bring a session to its started state with StartFight, hand in a key, a click or
// a focus change, run frames so that it is taken up, and then read the panel and the world's
// clock. `pause` and `ui` point into the fixture's world, and the click helpers read them when
// called, so a test that loads another scene must set `pause` again first.
class PausePanelTest : public SessionFixture {
protected:
    PausePanelTest() {
        ui = &world->GetOrCreateSystem<UiSystem>();
        pause = world->CreateObject("Pause")->AddComponent<PausePanel>();
    }
    // Leaves the fight running for 30 frames past its start, so positions and the clock have moved
    // on from their first values. The tap has to come after the session exists, since it is what
    // starts the waiting round.
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        // Polls before each frame and gives up after 120, about two seconds. Current() is tested
        // first because there may be no manager yet.
        for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
        ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
        Frames(30);
    }
    void PressEscape() {
        input->Tap(KeyCode::Escape);
        Frames(1);
    }
    // A click at the centre of the resume button, as the UI routes it.
    void ClickResume() { Click(pause->ResumeButton()); }
    // Works for any button on screen. It returns void because ASSERT_TRUE needs that, and a failed
    // assertion leaves this helper but not the test that called it.
    void Click(Button* button) {
        ASSERT_TRUE(button);
        Frames(1); // the panel opened during a frame's updates is laid out at the next
        RectTransform* r = button->GetComponent<RectTransform>();
        // Read after the layout frame, because a rect taken earlier could still hold the place
        // from before the panel opened.
        const Vector2 at = r->Rect().Center();
        // Press and release fall in separate frames, so the UI sees the pointer go down on the
        // button and then come up on it.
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
    // Taken after the frame that read Escape, so that frame's own step is already counted and the
    // comparisons below can be exact.
    const double gameTime = Time::Now();
    const Vector3 at = PlayerPosition();
    Frames(60);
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
    // Any one text in the panel may carry the title; the buttons' captions are searched too and
    // simply do not match.
    bool titled = false;
    for (Text* t : pause->Panel()->GetComponentsInChildren<Text>()) titled = titled || t->GetText() == "PAUSED";
    EXPECT_TRUE(titled);
    ClickResume();
    EXPECT_FALSE(pause->IsPaused());
    // The panel's state and the clock's flag are separate, so closing the panel alone would not
    // prove that time runs again.
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, PausingLeavesTheGamesTimeScaleAlone) {
    StartFight();
    // Set to zero before the pause on purpose: a pause that worked through the time scale would
    // write 1 on resuming, and the check after the two presses would fail.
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
    // Focus coming back must not undo a pause made in a fight; it stays until Escape is pressed
    // below.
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
    // No frame is run before the checks: the focus call itself sets and clears the clock's flag.
    // Here the return of focus is enough to go on, unlike in a fight, because no panel was opened
    // that the player would have to close.
    pause->SetWindowFocused(false);
    EXPECT_TRUE(world->GetClock().paused);
    EXPECT_FALSE(pause->Panel()->ActiveSelf());
    pause->SetWindowFocused(true);
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, LeavingTheFightWhilePausedTakesThePauseAlong) {
    StartFight();
    PressEscape();
    ASSERT_TRUE(pause->IsPaused());
    // The session is stopped from outside, without Resume. The clock belongs to the world, which
    // lives on after the fight, so a flag left set would freeze whatever comes next.
    GameSessionContainer::Instance()->StopGameSession(false);
    Frames(2);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, AGamepadsStartButtonPausesAndResumesToo) {
    StartFight();
    // The pad button goes through the same Tap as a key and is named by the panel's own constant,
    // so a changed binding needs no change here.
    input->Tap(PausePanel::PAD_PAUSE_BUTTON);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused());
    input->Tap(PausePanel::PAD_PAUSE_BUTTON);
    Frames(1);
    EXPECT_FALSE(pause->IsPaused());
}

TEST_F(PausePanelTest, ThePauseButtonPausesAndTheSoundSwitchLastsBeyondTheFight) {
    StartFight();
    ASSERT_TRUE(pause->PauseButton());
    Frames(1);
    ASSERT_TRUE(pause->PauseButton()->ActiveInHierarchy()) << "on screen through the fight";
    Click(pause->PauseButton()->GetComponent<Button>());
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_FALSE(pause->PauseButton()->ActiveSelf()) << "hidden under the panel";
    // Stays null if no button has this name; Click then fails on its own assertion.
    Button* sound = nullptr;
    for (Button* b : pause->Panel()->GetComponentsInChildren<Button>())
        if (b->GetGameObject().Name() == "SoundButton") sound = b;
    // SwitchSound flips the setting, so the click proves something only when sound starts out on.
    ASSERT_TRUE(AudioManager::SoundEnabled());
    Click(sound);
    EXPECT_FALSE(AudioManager::SoundEnabled());
    std::string caption;
    for (Text* t : sound->GetGameObject().GetComponentsInChildren<Text>()) caption = t->GetText();
    EXPECT_EQ(caption, "SOUND: OFF");
    ClickResume();
    GameSessionContainer::Instance()->StopGameSession(true);
    Frames(2);
    EXPECT_FALSE(pause->PauseButton()->ActiveSelf()) << "no pause button away from a fight";
    EXPECT_FALSE(AudioManager::SoundEnabled()) << "the switch outlives the fight";
    // A second flip turns the sound on again, since the setting outlasts the fight and would carry
    // over.
    AudioManager::SwitchSound();
}

TEST_F(PausePanelTest, RestartGivesTheRoundUpForAFreshOneAndQuitBringsTheMenuBack) {
    Saves::IsFirstLaunch(); // not the first launch: the menu opens
    ASSERT_TRUE(SceneLoader::LoadNow(*world, GameConstants::MENU_SCENE_NAME));
    // Made after the menu scene is loaded, and put in place of the constructor's panel, so
    // PressEscape and the clicks below act on a panel of this scene.
    pause = world->CreateObject("Pause")->AddComponent<PausePanel>();
    Frames(1);
    MenuWindowsManager* menu = MenuWindowsManager::Current().Get();
    ASSERT_TRUE(menu);
    // Kept to compare at the end: neither the restart nor the quit may move the round index.
    const int round = Saves::LoadRoundIndex();
    menu->StartGame();
    Frames(2);
    Tap();
    Frames(30);
    // A Ref turns false once its object is destroyed and does not keep it alive, which is how the
    // test tells the old manager from the new one after the restart.
    const Ref<GameManager> first = GameManager::Current();
    ASSERT_TRUE(first && first->SessionStarted());
    PressEscape();
    Click(pause->RestartButton());
    Frames(3);
    const Ref<GameManager> second = GameManager::Current();
    ASSERT_TRUE(second) << "a new fight";
    EXPECT_FALSE(first) << "the old one is gone";
    EXPECT_TRUE(second->WaitingForStart()) << "and waits for the player's press";
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(world->GetClock().paused);
    // The restarted round waits for a press like the first one, so it must be tapped into motion
    // before it can be paused and quit.
    Tap();
    Frames(30);
    PressEscape();
    Click(pause->QuitButton());
    Frames(3);
    EXPECT_FALSE(GameManager::Current()) << "quit: no fight";
    EXPECT_FALSE(menu->IsGameScene()) << "the menu is back";
    EXPECT_EQ(Saves::LoadRoundIndex(), round) << "a round given up is not counted";
    EXPECT_FALSE(world->GetClock().paused);
}

TEST_F(PausePanelTest, ThePauseButtonSitsInTheSafeAreaClearOfTheHudAndTheControls) {
    struct Screen {
        const char* name;
        int width, height;
        float notch;
    };
    // Filled in the order of the paths, and read by index below: 0 the HUD, 1 the controls, 2 the
    // camera parameters.
    std::vector<GameObject*> others;
    for (const char* path : {"Main/GameHUD", "Main/ControlsUI", "Main/CameraParameters"}) {
        auto tpl = Resources::LoadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        others.push_back(Instantiate(*world, *tpl, nullptr));
    }
    GameObject* widgets = others[0]->Find("SafeArea");
    ASSERT_TRUE(widgets);
    std::vector<GameObject*> pieces;
    for (const auto& c : widgets->Children()) pieces.push_back(c.get());
    for (const auto& c : others[1]->Find("Panel")->Children()) pieces.push_back(c.get());
    pieces.push_back(others[2]->Find("Safe/SwitchButton"));
    // Rectangles overlap only if they do so on both axes. The comparisons are strict, so pieces
    // that merely touch pass: x ranges 0 to 10 and 10 to 20 fail on 10 < 10.
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const Screen& s : {Screen{"16:9 monitor", 1280, 720, 0.0f}, Screen{"20:9 phone with a notch", 2400, 1080, 110.0f},
                            Screen{"4:3 tablet", 1024, 768, 0.0f}}) {
        ui->SetScreenSize(s.width, s.height);
        // The notch is cut from both sides: the phone's safe area runs from x = 110 to 2400 - 110
        // = 2290, at full height.
        ui->SetSafeArea(UiRect{Vector2(s.notch, 0.0f), Vector2(static_cast<float>(s.width) - s.notch, static_cast<float>(s.height))});
        // No fight runs here, so the button is switched on by hand. Layout is then called
        // directly, after the sizes are set and before any rect is read, and no frame runs in
        // which the panel could update the button.
        pause->PauseButton()->SetActive(true);
        ui->Layout();
        const UiRect button = pause->PauseButton()->GetComponent<RectTransform>()->Rect();
        const UiRect safe = ui->SafeArea();
        EXPECT_TRUE(button.min.x >= safe.min.x && button.max.x <= safe.max.x && button.min.y >= safe.min.y &&
                    button.max.y <= safe.max.y)
            << s.name;
        for (GameObject* piece : pieces) {
            if (piece->Name() == "NitroEffect") continue; // drawn round the nitro button
            EXPECT_FALSE(overlap(button, piece->GetComponent<RectTransform>()->Rect())) << s.name << ": over " << piece->Name();
        }
    }
}
