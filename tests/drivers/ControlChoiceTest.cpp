// The control switch and the desktop keyboard module.
#include "drivers/DriversTestKit.h"
#include "drivers/HoldButton.h"
#include "drivers/InputModule_Keyboard.h"
#include "drivers/InputSwitch.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Exercises two ways of choosing and feeding player input in the small fight world of DriversTest.
// The parameterized half spawns an InputSwitch with three HoldButton scripts from JSON, runs a
// frame, then compares which scripts are still enabled and which number is stored. The keyboard
// half puts an InputModule_Keyboard beside a floating car, feeds it axes and keys through input
// and reads the outcome off the car. Checks follow Frames, because input set by a test reaches the
// car only as frames run.
struct SwitchCase {
    const char* name;
    std::optional<int> stored;
    int defaultControl;
    std::vector<bool> enabled; // of the three scripts afterwards (all start enabled)
    int storedAfter;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ControlSwitch : public DriversTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ControlSwitch, EnablesOnlyTheChosenScriptAndStoresTheChoice) {
    const SwitchCase& c = GetParam();
    // A case holding nullopt writes nothing, so the switch has only its default to go by.
    if (c.stored) Saves::SaveControlsType(*c.stored);
    const std::string json = R"({ "name": "Controls", "components": [
        { "type": "InputSwitch", "fields": { "_defaultControl": )" + std::to_string(c.defaultControl) + R"(,
          "_controlScript0": { "ref": "A#HoldButton" }, "_controlScript1": { "ref": "B#HoldButton" },
          "_controlScript2": { "ref": "C#HoldButton" } } } ],
        "children": [ { "name": "A", "components": [ { "type": "HoldButton" } ] },
                      { "name": "B", "components": [ { "type": "HoldButton" } ] },
                      { "name": "C", "components": [ { "type": "HoldButton" } ] } ] })";
    GameObject* root = Spawn(json);
    ASSERT_TRUE(root);
    Frames(1);
    std::vector<bool> enabled;
    for (const char* name : {"A", "B", "C"}) enabled.push_back(root->Find(name)->GetComponent<HoldButton>()->Enabled());
    EXPECT_EQ(enabled, c.enabled);
    // No case expects -1, so a choice that was never written back fails here instead of passing by
    // accident.
    EXPECT_EQ(Saves::LoadControlsType(-1), c.storedAfter);
}

// Where both numbers are usable they differ, so the winner is visible: stored 1 against default 2
// must enable B. Stored 5 matches none of the three scripts, so default 0 enables A and also
// replaces the 5 in storage.
INSTANTIATE_TEST_SUITE_P(Cases, ControlSwitch,
                         ::testing::Values(SwitchCase{"NothingStoredUsesTheDefault", std::nullopt, 2, {false, false, true}, 2},
                                           SwitchCase{"StoredChoiceWins", 1, 2, {false, true, false}, 1},
                                           SwitchCase{"StoredZero", 0, 1, {true, false, false}, 0},
                                           SwitchCase{"UnknownStoredChoiceFallsBackToTheDefault", 5, 0, {true, false, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeyboardTest : public DriversTest {
protected:
    // SpawnPlayer comes first because it sets car, which the subscription needs.
    KeyboardTest() {
        SpawnPlayer(false);
        keyboard = world->CreateObject("Keyboard")->AddComponent<InputModule_Keyboard>();
        statusChanges = car->OnAcceleratorStatusChanged.Subscribe([this](AcceleratorStatus s) { statuses.push_back(s); });
        Frames(1);
    }
    InputModule_Keyboard* keyboard = nullptr;
    std::vector<AcceleratorStatus> statuses;
    // Declared after statuses, so it is destroyed before the vector its callback writes to.
    Subscription statusChanges;
};

TEST_F(KeyboardTest, VerticalGivesTheStatusOnlyWhenItChanges) {
    input->SetAxis("Vertical", 1.0f);
    Frames(3);
    // The floating car still stands at speed 0, so down means reverse at once and not braking.
    input->SetAxis("Vertical", -1.0f);
    Frames(3);
    input->SetAxis("Vertical", 0.0f);
    Frames(3);
    EXPECT_EQ(statuses, (std::vector<AcceleratorStatus>{AcceleratorStatus::Accelerate, AcceleratorStatus::Backway,
                                                        AcceleratorStatus::Idle}));
}

TEST_F(KeyboardTest, DownBrakesWhileTheCarRollsForwardAndReversesOnceItHasStopped) {
    SetCarSpeed(6.0f);
    Frames(2);
    // Without real forward speed, down would reverse immediately and the braking checks below
    // would test nothing.
    ASSERT_GT(car->Speed(), 1.0f);
    input->SetAxis("Vertical", -1.0f);
    Frames(10);
    EXPECT_TRUE(car->IsBraking()) << "down brakes a car that still rolls forward";
    EXPECT_TRUE(statuses.empty()) << "and sends no reverse (nor its clip) yet";
    SetCarSpeed(0.0f);
    Frames(2);
    EXPECT_EQ(statuses, (std::vector<AcceleratorStatus>{AcceleratorStatus::Backway})) << "stopped: it goes backwards";
    EXPECT_FALSE(car->IsBraking());
    // A negative speed points against the nose. The count staying at 1 shows that reversing is
    // neither braked nor announced again.
    SetCarSpeed(-3.0f); // going backwards now, it keeps reversing
    Frames(5);
    EXPECT_EQ(statuses.size(), 1u);
    EXPECT_FALSE(car->IsBraking());
}

TEST_F(KeyboardTest, SpaceHoldsTheBrakesAndLeavesTheAccelerator) {
    input->SetAxis("Vertical", 1.0f);
    Frames(1);
    input->Press(KeyCode::Space);
    // The axis flips while space is down, so a status still at Accelerate shows that space holds
    // back the axis. After the release the unchanged -1 takes effect within one frame.
    input->SetAxis("Vertical", -1.0f);
    Frames(3);
    EXPECT_TRUE(car->IsBraking());
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    input->Release(KeyCode::Space);
    Frames(1);
    EXPECT_FALSE(car->IsBraking());
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
}

// Only the sign of the axis counts here: 0.4 steers to 1 and -0.9 to -1, with no proportional
// steering.
TEST_F(KeyboardTest, HorizontalSteersFullyAndStraightensWhenCentred) {
    input->SetAxis("Horizontal", 0.4f);
    Frames(1);
    EXPECT_EQ(car->SteerTarget(), 1.0f);
    input->SetAxis("Horizontal", -0.9f);
    Frames(1);
    EXPECT_EQ(car->SteerTarget(), -1.0f);
    input->SetAxis("Horizontal", 0.0f);
    Frames(1);
    EXPECT_EQ(car->SteerTarget(), 0.0f);
}

} // namespace
