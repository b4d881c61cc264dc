// The layout a fight drives with comes from the settings: the stored "ControlsType" (or the
// control switch's default when absent or unusable) decides which on-screen controls the
// fight makes and what stays stored; a fight started from the menu in each layout is driven
// through that layout to its finish; the autopilot keeps the buttons whatever the settings.
#include "drivers/ControlLayoutChoice.h"
#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "drivers/JoystickInput.h"
#include "drivers/PlayerController.h"
#include "fight/Autopilot.h"
#include "fight/BetweenFights.h"
#include "menus/MenuTestKit.h"
#include "platform/ui/VirtualJoystick.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <optional>

namespace Crashmoor::Testing {
namespace {

using Layout = InputModule::ControllerType;

// Starts fights through the menu and checks the layout from several sides: the type the input
// module reports, the class of the controller it made and the one ControlChoices script left
// enabled. Settings have to be written before StartFight, which returns a module only once its
// controller is set; ShownOnScreen relies on that, as it dereferences the controller. The
// stored-value cases stop at these checks, while the EachLayout cases go on to drive the car until
// the fight completes and leave the finish screen. The last test adds an Autopilot before the
// layout is made and expects the stored choice to be ignored but kept.
class ControlLayout : public MenuTest {
protected:
    ControlLayout() {
        FreshGame();
        NotFirstLaunch();
        Saves::MarkTutorialReady();
    }

    // The menu's Play button, and frames until the fight's input module has made its layout.
    InputModule* StartFight() {
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer. A failure is recorded here, and callers stop on the
        // null module.
        EXPECT_TRUE(OpenMenu());
        EXPECT_TRUE(BetweenFights::PressPlay());
        Ref<GameManager> manager = GameManager::Current();
        if (!manager) return nullptr;
        // The module is tested before each frame, so a layout that is already set costs no extra
        // frame. The wait is bounded at 600 frames, after which the result is null.
        for (int i = 0; i < 600; ++i) {
            Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>();
            if (module && module->InputControllerSet()) return module.Get();
            Frames(1);
        }
        return nullptr;
    }
    // Returns null when there is no current driver or the driver has no car, so callers that run
    // during the fight have to check it.
    static CarController* PlayerCar() {
        Ref<PlayerController> player = PlayerController::Current();
        return player ? player->CarController().Get() : nullptr;
    }
    // Judges by the class of the controller actually made, not by the type the module reports.
    // Anything other than a JoystickInput is returned as Buttons, but a null or foreign controller
    // also records a failure.
    static Layout MadeLayout(InputModule& module) {
        if (dynamic_cast<JoystickInput*>(module.InputController())) return Layout::Joystick;
        EXPECT_TRUE(dynamic_cast<ControlsUI*>(module.InputController()));
        return Layout::Buttons;
    }
    // The panel is the first child of the controller's object, so the order of children in the
    // layout matters here.
    static bool ShownOnScreen(InputModule& module) {
        GameObject* panel = module.InputController()->GetTransform().GetGameObject().Child(0);
        return panel && panel->ActiveInHierarchy();
    }
    // Gives an index only if exactly one script is enabled. With scripts 0 and 2 both on, chosen
    // ends as 2 but enabled is 2, so the result is -1, the same as for none enabled or no
    // ControlChoices object.
    int ChosenScript() const {
        int chosen = -1, enabled = 0;
        const char* names[] = {"Buttons", "Stick", "Keyboard"};
        GameObject* choices = GameSessionContainer::Instance()->GameSessionObject()->Find("ControlChoices");
        for (int i = 0; i < 3; ++i) {
            auto* choice = choices ? choices->Find(names[i])->GetComponent<ControlLayoutChoice>() : nullptr;
            if (choice && choice->Enabled()) {
                chosen = i;
                ++enabled;
            }
        }
        return enabled == 1 ? chosen : -1;
    }
};

struct StoredCase {
    const char* name;
    std::optional<int> stored;
    Layout layout;
    // Kept apart from layout because the two can differ: stored 2 enables script 2 yet makes the
    // Buttons layout.
    int chosenScript;
    int storedAfter;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredChoice : public ControlLayout, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoice, DecidesTheFightsLayoutAndWhatStaysStored) {
    const StoredCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetInt(Saves::CONTROLS_TYPE_KEY, *c.stored);
    InputModule* module = StartFight();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetControllerType(), c.layout);
    EXPECT_EQ(MadeLayout(*module), c.layout);
    EXPECT_EQ(ChosenScript(), c.chosenScript) << "exactly the chosen script is on";
    // The fallback -100 differs from every expected value, so a missing key cannot pass for a
    // stored choice.
    EXPECT_EQ(PlayerPrefs::GetInt(Saves::CONTROLS_TYPE_KEY, -100), c.storedAfter);
    // Adding both kinds together catches a second layout of either class, not just a duplicate of
    // the chosen one.
    EXPECT_EQ(world->FindObjectsOfType<ControlsUI>(true).size() + world->FindObjectsOfType<JoystickInput>(true).size(), 1u)
        << "one layout in the fight";
}

// The last two cases sit just outside the valid range 0 to 2: both 3 and -1 end with the buttons,
// script 0 and a stored 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredChoice,
    ::testing::Values(StoredCase{"NothingStoredGivesTheButtons", std::nullopt, Layout::Buttons, 0, 0},
                      StoredCase{"Buttons", 0, Layout::Buttons, 0, 0}, StoredCase{"Stick", 1, Layout::Joystick, 1, 1},
                      StoredCase{"KeyboardDrivesTheButtons", 2, Layout::Buttons, 2, 2},
                      StoredCase{"UnknownLayoutGivesTheDefault", 3, Layout::Buttons, 0, 0},
                      StoredCase{"NegativeGivesTheDefault", -1, Layout::Buttons, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Presses and lifts a zone of the button layout with a finger.
void Hold(InputModule& module, ControlButtonID id, bool down) {
    auto* buttons = dynamic_cast<ControlsUI*>(module.InputController());
    // A fatal failure here leaves only Hold, not the test that called it.
    ASSERT_TRUE(buttons);
    Ref<ButtonZone> zone = buttons->GetButton(id);
    ASSERT_TRUE(zone);
    // Enter and exit carry the same finger number, since a zone keeps track of which pointers are
    // on it.
    if (down) zone->PointerEnter(5);
    else zone->PointerExit(5);
}

class EachLayout : public ControlLayout, public ::testing::WithParamInterface<int> {};

TEST_P(EachLayout, AFightStartedFromTheMenuIsDrivenToItsFinish) {
    const int stored = GetParam();
    Saves::SaveControlsType(stored);
    InputModule* module = StartFight();
    ASSERT_TRUE(module);
    const bool stick = stored == 1;
    ASSERT_EQ(MadeLayout(*module), stick ? Layout::Joystick : Layout::Buttons);
    EXPECT_FALSE(ShownOnScreen(*module)) << "hidden until the fight starts";
    Frames(1);
    // The tap is what starts the fight; the state and the shown panel are checked only after the
    // frames that follow it.
    Tap();
    Frames(2);
    ASSERT_EQ(GameManager::Current()->GameState(), GameState::Game);
    EXPECT_TRUE(ShownOnScreen(*module));
    CarController* car = PlayerCar();
    ASSERT_TRUE(car);
    if (stick) {
        EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate) << "the stick holds the gas by itself";
        VirtualJoystick* joystick = dynamic_cast<JoystickInput*>(module->InputController())->Joystick().Get();
        ASSERT_TRUE(joystick);
        // The offset is 0.6 of the radius to the right and 0.3 up, about 0.67 long and so inside
        // the stick's circle. Steering should follow the horizontal part, hence the check for more
        // than 0.5 rather than for exactly 1.
        joystick->BeginDrag(joystick->Center() + Vector2(0.6f, 0.3f) * joystick->Radius());
        Frames(2);
        EXPECT_NEAR(car->SteerTarget(), joystick->Horizontal(), 1e-6f);
        EXPECT_GT(car->SteerTarget(), 0.5f);
    } else {
        EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle) << "the buttons wait for the gas";
        // Neither branch lets go again, so gas and right steering stay held through the long loop
        // below.
        if (stored == 2) {
            // The keyboard's up and right arrows press the layout's gas and right zones.
            input->SetAxis("Vertical", 1.0f);
            input->SetAxis("Horizontal", 1.0f);
        } else {
            Hold(*module, ControlButtonID::Gas, true);
            Hold(*module, ControlButtonID::RightSteer, true);
        }
        Frames(1);
        EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
        EXPECT_EQ(car->SteerTarget(), 1.0f);
    }
    // Driven round and round until the round timer ends the fight.
    const int limit = static_cast<int>((GameConstants::ROUND_TIME + 10.0f) * 60.0f);
    bool moved = false;
    for (int i = 0; i < limit && GameManager::Current()->GameState() != GameState::Complete; ++i) {
        Frames(1);
        // The car is looked up anew each frame because a respawn replaces it, and it may be absent
        // in between. Once true, moved stays true even if the car later stops.
        if (CarController* c = PlayerCar()) moved = moved || c->Speed() > 3.0f;
    }
    EXPECT_TRUE(moved) << "the car drove";
    ASSERT_EQ(GameManager::Current()->GameState(), GameState::Complete);
    // The helper receives a callback that runs one frame, so it can advance the world itself while
    // the finish screen closes.
    const BetweenFights::Finish finish = BetweenFights::LeaveFinishScreen([this] { Frames(1); }, FRAME);
    EXPECT_TRUE(finish.closed) << "through the finish screen back to the menu";
    EXPECT_EQ(Saves::LoadRoundIndex(), 1);
    EXPECT_EQ(Saves::LoadControlsType(-1), stored) << "the choice stays for the next fight";
}

// The parameter indexes the names directly, so a value added to the suite needs a name here too.
std::string LayoutName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Buttons", "Stick", "Keyboard"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Layouts, EachLayout, ::testing::Values(0, 1, 2), LayoutName);

TEST_F(ControlLayout, TheAutopilotDrivesWithTheButtonsWhateverTheSettings) {
    // Stored 1 would give the stick in an ordinary fight, so getting the buttons below can only
    // come from the autopilot.
    Saves::SaveControlsType(1);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(BetweenFights::PressPlay());
    // Has to be added after Play, when the session exists, and before the frames in which the
    // input module makes its layout. StartFight would run those frames first, so the wait is
    // repeated here.
    GameSessionContainer::Instance()->GameSessionObject()->AddComponent<Autopilot>();
    InputModule* module = nullptr;
    for (int i = 0; i < 600 && !module; ++i) {
        Ref<InputModule> m = GameManager::Current()->GetPlayerInputModule<InputModule>();
        if (m && m->InputControllerSet()) module = m.Get();
        else Frames(1);
    }
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->ControllerTypePinned());
    EXPECT_EQ(MadeLayout(*module), Layout::Buttons);
    EXPECT_EQ(Saves::LoadControlsType(-1), 1) << "the player's choice is not overwritten";
    // With the type pinned, the call reports refusal by returning false.
    EXPECT_FALSE(module->ChooseControllerType(Layout::Joystick)) << "a later choice changes nothing";
}

} // namespace
} // namespace Crashmoor::Testing
