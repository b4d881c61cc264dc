// The tutorial in whole fights built from the real content: one tutorial a fight, the
// lessons of the buttons variant closing on the right presses while the game is frozen, the
// stick variant's lessons with their practice sticks when the stick layout was chosen, the
// time scale given back when a fight ends mid-lesson, and the next fight — also after a new
// launch — going on from the lesson reached.
#include "drivers/ButtonZone.h"
#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "hud/GameHudLoader.h"
#include "hud/HudLayout.h"
#include "platform/app/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"
#include "session/SessionTestKit.h"
#include "support/TempDir.h"
#include "tutorial/TutorialAutopilot.h"
#include "tutorial/TutorialCanvas_Buttons.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHitWindow.h"
#include "tutorial/TutorialNitroWindow_Joystick.h"

#include <gtest/gtest.h>

#include <set>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Plays whole fights through GameSessionContainer and watches the tutorial by the stage its canvas
// shows and by the global time scale. StartFight stores the layout and taps past the start,
// RunUntilShowing advances to a lesson, and Press works the on-screen buttons; where the remaining
// lessons only have to be played out, a TutorialAutopilot joins the session object. Progress
// passes from one fight to the next through Saves and PlayerPrefs, so a test that wants a new
// player must reset both. Each test stops its last fight and runs a frame or more afterwards.
constexpr int FINGER = 77;

class TutorialFlow : public SessionTest {
protected:
    // The test main and the fixture's destructor both switch the tutorial off, so it is switched
    // on again for each test here. The fixed seed makes the random draws repeat from run to run.
    TutorialFlow() {
        GameManager::TEST_SetTutorialAllowed(true);
        Random::InitState(5);
    }

    // Starts a fight with the layout chosen in the settings and presses for its start.
    void StartFight(InputModule::ControllerType layout = InputModule::ControllerType::Buttons) {
        // Stored before the session starts, because the saved choice decides which tutorial
        // variant the fight gets: 1 for the stick, 0 for the buttons.
        Saves::SaveControlsType(layout == InputModule::ControllerType::Joystick ? 1 : 0);
        container = GameSessionContainer::Instance();
        container->StartGameSession();
        // A tap is seen by one frame only, so the session gets two frames to come up before it,
        // and two more to act on it.
        Frames(2);
        Tap();
        Frames(2);
    }
    // Looked up anew on each call, since the tutorial destroys itself after its last lesson. The
    // null it then returns ends the loops that run on it.
    TutorialController* Tutorial() const { return world->FindObjectOfType<TutorialController>(); }
    TutorialCanvas* Canvas() const {
        TutorialController* t = Tutorial();
        return t ? t->Canvas().Get() : nullptr;
    }
    // NotStarted stands both for no tutorial at all and for a pause between lessons; a test that
    // must tell them apart also asks Tutorial().
    TutorialStage Showing() const {
        TutorialCanvas* c = Canvas();
        return c ? c->ShowingStage() : TutorialStage::NotStarted;
    }
    // Runs frames until `stage` shows (true) or `limit` frames passed.
    bool RunUntilShowing(TutorialStage stage, int limit) {
        // The stage is checked before each frame, so a lesson already showing costs no frame. The
        // check after the loop catches one that appeared in the last frame: a limit of 5 means at
        // most 5 frames and 6 checks.
        for (int i = 0; i < limit; ++i) {
            if (Showing() == stage) return true;
            Frames(1);
        }
        return Showing() == stage;
    }
    // Works only with the buttons layout, as the cast to ControlsUI fails for another controller.
    // A failed ASSERT leaves just this helper, and the calling test carries on to its own checks.
    void Press(ControlButtonID id) {
        Ref<GameManager> manager = GameManager::Current();
        auto* controls = dynamic_cast<ControlsUI*>(manager->GetPlayerInputModule<InputModule>()->InputController());
        ASSERT_TRUE(controls);
        Ref<ButtonZone> zone = controls->GetButton(id);
        ASSERT_TRUE(zone);
        // The same pointer id enters and leaves, with one frame between, so the button is held for
        // one frame. The frame after the exit lets the release be seen.
        zone->PointerEnter(FINGER);
        Frames(1);
        zone->PointerExit(FINGER);
        Frames(1);
    }
    // Inactive tutorials are counted too, so a hidden second one is noticed; one already destroyed
    // but still found is not.
    int TutorialsInFight() const {
        int n = 0;
        for (TutorialController* t : world->FindObjectsOfType<TutorialController>(true)) n += t->IsDestroyed() ? 0 : 1;
        return n;
    }

    Ref<GameSessionContainer> container;
};

// Only the time scale drops to 0 during a lesson; frames still run, which is how a press can reach
// a button and close the lesson. The first three lessons are pressed by hand.
TEST_F(TutorialFlow, ButtonLessonsFreezeTheGameUntilTheRightButtonIsPressed) {
    StartFight();
    ASSERT_EQ(TutorialsInFight(), 1);
    ASSERT_TRUE(Tutorial()->GetGameObject().IsDescendantOf(*container->GameSessionObject().Get()))
        << "the tutorial belongs to the fight";
    ASSERT_TRUE(RunUntilShowing(TutorialStage::NitroAdvice, 120));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    auto* canvas = dynamic_cast<TutorialCanvas_Buttons*>(Canvas());
    ASSERT_TRUE(canvas);
    // Compared with an engaged optional, so both "no answer yet" and false fail.
    EXPECT_EQ(canvas->IsPrepared(), std::optional<bool>(true));
    EXPECT_TRUE(canvas->_holemaskPanel->ActiveSelf()) << "the nitro button is highlighted";
    Press(ControlButtonID::Gas);
    EXPECT_EQ(Showing(), TutorialStage::NitroAdvice) << "another button does not close it";
    Press(ControlButtonID::Nitro);
    EXPECT_NE(Showing(), TutorialStage::NitroAdvice);
    EXPECT_FALSE(canvas->_nitroWindow->ActiveSelf());
    // The next lesson may already be up by now, so the running game is checked only if none is
    // showing.
    if (Showing() == TutorialStage::NotStarted) {
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "between lessons the game runs";
        EXPECT_FALSE(canvas->_holemaskPanel->ActiveSelf());
    }

    ASSERT_TRUE(RunUntilShowing(TutorialStage::GasAdvice, 600)) << "once the car stands on the floor";
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Press(ControlButtonID::Gas);
    ASSERT_TRUE(RunUntilShowing(TutorialStage::SteeringAdvice, 5));
    // The same side twice shows that the lesson does not simply count presses.
    Press(ControlButtonID::RightSteer);
    Press(ControlButtonID::RightSteer);
    EXPECT_EQ(Showing(), TutorialStage::SteeringAdvice) << "both sides are needed";
    Press(ControlButtonID::LeftSteer);
    EXPECT_NE(Showing(), TutorialStage::SteeringAdvice);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The rest is played by the answerer the headless fights use.
    container->GameSessionObject()->AddComponent<TutorialAutopilot>();
    bool hitShown = false;
    // Ends when the tutorial is gone, or after 4000 frames, about 67 seconds of frame time. The
    // stage is sampled before every frame and remembered, as the hit lesson is long closed when
    // the loop ends.
    for (int i = 0; i < 4000 && Tutorial(); ++i) {
        hitShown = hitShown || Showing() == TutorialStage::HitAdvice;
        Frames(1);
    }
    EXPECT_TRUE(hitShown);
    EXPECT_FALSE(Tutorial()) << "the tutorial destroyed itself at the end";
    EXPECT_TRUE(Saves::IsTutorialCompleted());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    container->StopGameSession(true);
    Frames(1);
}

// Plays the full tutorial once per screen size and compares, in screen units, what each lesson
// highlights with the safe area and with the lesson's card.
TEST_F(TutorialFlow, EverySpotlightAndRingIsWholeInTheSafeAreaAndOffTheCardAtEachScreenSize) {
    struct Screen {
        int width, height;
        float notch;
    };
    const Screen screens[] = {{1280, 720, 0.0f}, {2400, 1080, 110.0f}, {1024, 768, 0.0f}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        UiSystem& ui = world->GetOrCreateSystem<UiSystem>();
        ui.SetScreenSize(screen.width, screen.height);
        // The notch is taken off both sides: 2400 wide with a notch of 110 leaves x from 110 to
        // 2290. The full height stays usable.
        const UiRect safe{Vector2(screen.notch, 0.0f), Vector2(static_cast<float>(screen.width) - screen.notch,
                                                               static_cast<float>(screen.height))};
        ui.SetSafeArea(safe);
        ui.Layout();
        // A new player each time.
        PlayerPrefs::UseMemory();
        // The previous screen's run completed the tutorial, and a completion still cached would
        // leave the next fight without one.
        Saves::TEST_ResetCaches();
        StartFight();
        container->GameSessionObject()->AddComponent<TutorialAutopilot>();
        ASSERT_TRUE(dynamic_cast<TutorialCanvas_Buttons*>(Canvas()));
        std::set<TutorialStage> checked;
        // What a lesson shows, as placed (its anchors at the canvas's bottom left).
        auto seen = [](const RectTransform& r, float margin) {
            const float scale = HudLayout::CanvasScale(r);
            // The anchored position is taken as the centre. With a size of 100, a margin of 10 and
            // a scale of 1.5, the half size is 60 * 1.5 = 90, so a spot anchored at x = 200
            // reaches from 210 to 390.
            const Vector2 half = (r.sizeDelta * 0.5f + Vector2(margin)) * scale;
            return UiRect{r.anchoredPosition * scale - half, r.anchoredPosition * scale + half};
        };
        // Half a unit of overhang is allowed on each side, so rounding does not fail the check.
        auto inside = [](const UiRect& in, const UiRect& out) {
            return in.min.x >= out.min.x - 0.5f && in.min.y >= out.min.y - 0.5f && in.max.x <= out.max.x + 0.5f &&
                   in.max.y <= out.max.y + 0.5f;
        };
        for (int i = 0; i < 4000 && Tutorial(); ++i) {
            Frames(1);
            ui.Layout(); // as the window does before it draws
            auto* canvas = dynamic_cast<TutorialCanvas_Buttons*>(Canvas()); // gone with the last lesson
            if (!canvas) break;
            const TutorialStage stage = Showing();
            GameObject* window = canvas->WindowForStage(stage);
            // Between lessons, or while a window is hidden, there is nothing placed to measure.
            if (!window || !window->ActiveInHierarchy()) continue;
            const GameObject* card = window->Find("Card");
            ASSERT_TRUE(card);
            // The card's rectangle comes from the layout pass, so it is current only because
            // Layout ran after the frame.
            const UiRect cardRect = card->GetComponent<RectTransform>()->Rect();
            // Two rectangles are apart if they are separated along one axis, so being left of,
            // right of, below or above the card is enough. With a card starting at x = 400, a spot
            // ending at 400.5 passes; one ending at 401 needs separation in another direction.
            auto clear = [&](const UiRect& spot) {
                return inside(spot, safe) && (spot.max.x <= cardRect.min.x + 0.5f || spot.min.x >= cardRect.max.x - 0.5f ||
                                              spot.max.y <= cardRect.min.y + 0.5f || spot.min.y >= cardRect.max.y - 0.5f);
            };
            if (canvas->_holemaskPanel->ActiveSelf()) {
                const UiRect spot = seen(*canvas->_holemaskHole, TutorialCanvas_Buttons::HOLE_FRAME_MARGIN);
                EXPECT_TRUE(clear(spot)) << "the spotlight of lesson " << static_cast<int>(stage) << " at " << spot.min.x
                                                << "," << spot.min.y << " .. " << spot.max.x << "," << spot.max.y;
                checked.insert(stage);
            }
            // Tested separately from the spotlight, since a lesson may show both. The set still
            // counts its stage once.
            if (auto* hit = window->GetComponent<TutorialHitWindow>(); hit && hit->_hitMask) {
                const UiRect ring = seen(*hit->_hitMask, 0.0f);
                EXPECT_TRUE(clear(ring)) << "the target ring at " << ring.min.x << "," << ring.min.y << " .. "
                                                << ring.max.x << "," << ring.max.y;
                checked.insert(stage);
            }
        }
        // Without this count a lesson that never showed a highlight would pass unchecked.
        EXPECT_EQ(checked.size(), 5u) << "nitro, gas, steering, hit and reverse were each looked at";
        container->StopGameSession(true);
        Frames(1);
    }
}

// Follows the stick variant from its first lesson to completion, and checks that what it hides
// during the lesson is active again afterwards.
TEST_F(TutorialFlow, WithTheStickLayoutTheStickLessonsAreTaughtWithTheirPracticeSticks) {
    StartFight(InputModule::ControllerType::Joystick);
    ASSERT_EQ(TutorialsInFight(), 1);
    ASSERT_TRUE(RunUntilShowing(TutorialStage::NitroAdvice, 120));
    TutorialCanvas* canvas = Canvas();
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(dynamic_cast<TutorialCanvas_Buttons*>(canvas)) << "the stick variant's canvas";
    EXPECT_TRUE(Tutorial()->IsJoystickTutorial());
    EXPECT_TRUE(canvas->IsJoystickTutorial());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The HUD objects and the stick are held by Ref from here on, because they are checked again
    // after the tutorial and its canvas are gone.
    Ref<GameObject> hud = canvas->_mainCanvasObject;
    ASSERT_TRUE(hud);
    auto* loader = world->FindObjectOfType<GameHudLoader>();
    ASSERT_TRUE(loader);
    Ref<GameObject> gameHud = loader->Hud();
    ASSERT_TRUE(gameHud);
    Ref<GameObject> stick = &GameManager::Current()->GetPlayerInputModule<InputModule>()->InputController()->GetTransform().GetGameObject();
    for (const Ref<GameObject>& o : {hud, gameHud, stick})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name() << ": the fight's HUD and stick make way for the practice stick";
    EXPECT_TRUE(canvas->ShowingWindow()->GetComponent<TutorialNitroWindow_Joystick>());
    // The true includes inactive objects; the hidden variant would not be found otherwise.
    auto* buttonsCanvas = world->FindObjectOfType<TutorialCanvas_Buttons>(true);
    ASSERT_TRUE(buttonsCanvas);
    EXPECT_FALSE(buttonsCanvas->GetGameObject().ActiveInHierarchy()) << "the other variant is hidden";

    // The answerer holds each window's practice stick the asked way.
    container->GameSessionObject()->AddComponent<TutorialAutopilot>();
    // Starting with the lesson already on screen keeps back() valid. Pauses and repeats are
    // dropped, so nitro, pause, steering, steering is recorded as nitro, steering. A lesson
    // returning after a different one would be added again and fail the comparison.
    std::vector<TutorialStage> shown{TutorialStage::NitroAdvice};
    for (int i = 0; i < 6000 && Tutorial(); ++i) {
        const TutorialStage s = Showing();
        if (s != TutorialStage::NotStarted && shown.back() != s) shown.push_back(s);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<TutorialStage>{TutorialStage::NitroAdvice, TutorialStage::SteeringAdvice,
                                                 TutorialStage::HitAdvice, TutorialStage::ReverseAdvice}))
        << "no gas lesson: the stick holds the gas";
    EXPECT_FALSE(Tutorial());
    EXPECT_TRUE(Saves::IsTutorialCompleted());
    EXPECT_FALSE(PlayerPrefs::HasKey(Saves::TUTORIAL_STAGE_KEY)) << "nothing left to resume";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    for (const Ref<GameObject>& o : {hud, gameHud, stick}) {
        // Each object must have outlived the tutorial before its state can be read.
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->ActiveSelf()) << o->Name() << " comes back";
    }
    container->StopGameSession(true);
    Frames(1);
}

TEST_F(TutorialFlow, AFightEndingMidLessonGivesTimeBackAndTheNextFightGoesOnFromThere) {
    StartFight();
    ASSERT_TRUE(RunUntilShowing(TutorialStage::NitroAdvice, 120));
    Press(ControlButtonID::Nitro);
    ASSERT_TRUE(RunUntilShowing(TutorialStage::GasAdvice, 600));
    // Makes sure time really is stopped when the fight ends; otherwise the check for 1 below would
    // prove nothing.
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    container->StopGameSession(true);
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the frozen fight is gone; the game must run";
    EXPECT_FALSE(Saves::IsTutorialCompleted());

    StartFight();
    ASSERT_EQ(TutorialsInFight(), 1);
    // Waits for whichever lesson comes first rather than for the gas lesson, so a repeated nitro
    // lesson fails the test instead of being waited out.
    for (int i = 0; i < 600 && Showing() == TutorialStage::NotStarted; ++i) Frames(1);
    EXPECT_EQ(Showing(), TutorialStage::GasAdvice) << "nitro was already learnt";
    container->StopGameSession(true);
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Imitates two launches in one process. The store is backed by a file in a temporary folder, and
// everything else that could carry progress over is torn down between them.
TEST_F(TutorialFlow, ANewLaunchGoesOnFromTheLessonReached) {
    TempDir dir;
    const auto file = PlayerPrefs::FileIn(dir.Path());
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    StartFight();
    ASSERT_TRUE(RunUntilShowing(TutorialStage::NitroAdvice, 120));
    Press(ControlButtonID::Nitro);
    ASSERT_TRUE(RunUntilShowing(TutorialStage::GasAdvice, 600));
    // The game is closed mid-lesson: no fight ends, nothing but the store outlives it.
    PlayerPrefs::Save();
    // The world goes while the store is still open. The time scale is global and outlives the
    // world, so the freeze of the open lesson has to be undone by hand, as a new process would
    // start unfrozen.
    world.reset();
    PlayerPrefs::Close();
    Time::SetTimeScale(1.0f);

    // With the caches dropped, the progress read below has to come from the reopened file.
    Saves::TEST_ResetCaches();
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // Repeats the fixture's own set-up of a world; the scripted input is still the backend.
    world = std::make_unique<World>();
    world->GetOrCreateSystem<InputSystem>();
    // The saved stage is the last lesson finished, not the one to show next: nitro done means gas
    // comes first.
    EXPECT_EQ(TutorialController::LessonsDone(), TutorialStage::NitroAdvice);
    StartFight();
    ASSERT_EQ(TutorialsInFight(), 1);
    for (int i = 0; i < 600 && Showing() == TutorialStage::NotStarted; ++i) Frames(1);
    EXPECT_EQ(Showing(), TutorialStage::GasAdvice) << "nitro was learnt in the earlier launch";
    container->StopGameSession(true);
    Frames(2);
    // The world and then the file-backed store are let go before `dir` leaves scope and deletes
    // the folder.
    world.reset();
    PlayerPrefs::UseMemory();
}

// Cases are built before any fixture exists, and the fixture empties the store, so each case
// carries a function that writes its value later, inside the test.
struct SavedStageCase {
    const char* name;
    std::function<void()> store;
    TutorialStage firstShown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Failures then print the case's name instead of raw bytes.
void PrintTo(const SavedStageCase& c, std::ostream* os) { *os << c.name; }

class SavedStage : public TutorialFlow, public ::testing::WithParamInterface<SavedStageCase> {};

TEST_P(SavedStage, TheFirstLessonShownFollowsTheSavedStage) {
    // Runs after the fixture has emptied the store and before the fight creates its tutorial; both
    // orders matter for the value to be seen.
    GetParam().store();
    StartFight();
    for (int i = 0; i < 600 && Showing() == TutorialStage::NotStarted; ++i) Frames(1);
    EXPECT_EQ(Showing(), GetParam().firstShown);
    container->StopGameSession(true);
    Frames(2);
}

const std::string_view STAGE_KEY = Saves::TUTORIAL_STAGE_KEY;
// Saved 1 means nitro is done, so gas follows. The values 9, -3 and 6 and the text are not usable
// progress, and the lessons begin again at nitro. The case names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedStage,
    ::testing::Values(SavedStageCase{"NothingSaved", [] {}, TutorialStage::NitroAdvice},
                      SavedStageCase{"NitroLearnt", [] { PlayerPrefs::SetInt(STAGE_KEY, 1); }, TutorialStage::GasAdvice},
                      SavedStageCase{"NoSuchLesson", [] { PlayerPrefs::SetInt(STAGE_KEY, 9); }, TutorialStage::NitroAdvice},
                      SavedStageCase{"Negative", [] { PlayerPrefs::SetInt(STAGE_KEY, -3); }, TutorialStage::NitroAdvice},
                      SavedStageCase{"CompletedIsNeverSaved", [] { PlayerPrefs::SetInt(STAGE_KEY, 6); },
                                     TutorialStage::NitroAdvice},
                      SavedStageCase{"NotANumber", [] { PlayerPrefs::SetString(STAGE_KEY, "gas"); },
                                     TutorialStage::NitroAdvice}),
    [](const auto& info) { return std::string(info.param.name); });

// Enters the Game state a second time and then completes the level, and neither may add another
// tutorial. Stopping the session must take the one tutorial away with it.
TEST_F(TutorialFlow, OneTutorialAFightHoweverTheStateChanges) {
    StartFight();
    Ref<GameManager> manager = GameManager::Current();
    ASSERT_TRUE(manager);
    EXPECT_EQ(TutorialsInFight(), 1);
    manager->ChangeGameState(GameState::Start);
    manager->ChangeGameState(GameState::Game);
    manager->LevelCompleteCall();
    Frames(1);
    EXPECT_EQ(TutorialsInFight(), 1);
    container->StopGameSession(true);
    Frames(2);
    EXPECT_EQ(TutorialsInFight(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TutorialFlow, ACompletedTutorialNeverComesBack) {
    // Stored before the fight starts, so the fight finds the tutorial already completed.
    Saves::MarkTutorialReady();
    StartFight();
    // Half a second of frames gives a late tutorial time to appear; the count below would include
    // a hidden one.
    Frames(30);
    EXPECT_EQ(TutorialsInFight(), 0);
    container->StopGameSession(true);
    Frames(1);
}

} // namespace
