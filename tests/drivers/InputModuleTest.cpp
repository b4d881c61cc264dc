// The player's input: what the car is told for each combination of held buttons, braking
// into reverse, steering by the buttons, nitro holding the gas, the controls' activity, and
// death clearing what was held.
#include "drivers/DriversTestKit.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using B = ControlButtonID;
using S = AcceleratorStatus;

// One step of a finger script: press or release a button, or set the car's speed and let a
// frame pass.
struct Step {
    // Tells which of the other fields counts: presses and releases use the button, SpeedThenFrame
    // uses the speed. The unused field keeps its default.
    enum Kind { PressButton, ReleaseButton, SpeedThenFrame } kind;
    B button = B::Undefined;
    float speed = 0.0f;
};
Step P(B b) { return {Step::PressButton, b}; }
Step R(B b) { return {Step::ReleaseButton, b}; }
Step Speed(float s) { return {Step::SpeedThenFrame, B::Undefined, s}; }

// The name becomes part of the gtest name, so it must be unique and hold only letters, digits or
// underscores.
struct StatusCase {
    const char* name;
    std::vector<Step> steps;
    S status;
    // What the car is told, not whether the button is down: it is false while reversing, although
    // the brake is still held.
    bool brakes;
    // Can be true while the status is Accelerate: gas pressed during reversing overrides the
    // status but does not end the reversing.
    bool reversing;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class AcceleratorStatusTable : public DriversTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AcceleratorStatusTable, HeldButtonsGiveTheStatus) {
    const StatusCase& c = GetParam();
    SetUpFight();
    // The floating car would otherwise stand still, below the reverse limit, and a held brake
    // could turn into reversing. At 10 it only brakes until a step lowers the speed.
    SetCarSpeed(10.0f);
    Frames(1);
    for (const Step& s : c.steps) {
        // Presses and releases take effect without a frame; only a speed step lets time pass. A
        // case without speed steps therefore checks what the button events alone have done.
        if (s.kind == Step::PressButton) Press(s.button);
        if (s.kind == Step::ReleaseButton) Release(s.button);
        if (s.kind == Step::SpeedThenFrame) {
            SetCarSpeed(s.speed);
            Frames(2); // the car reads its speed, then the module sees it
        }
    }
    EXPECT_EQ(car->AcceleratorStatus(), c.status);
    EXPECT_EQ(car->IsBraking(), c.brakes);
    EXPECT_EQ(module->UseBackway(), c.reversing);
}

// The reverse limit is strict: with the brake held, 0.1 still brakes and 0.09 reverses. Once
// begun, reversing lasts until the brake is released, so pressing and releasing gas goes from
// Backway to Accelerate and back to Backway. Nitro counts as gas, and the car idles only when both
// are off.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceleratorStatusTable,
    ::testing::Values(
        StatusCase{"NothingHeldIdles", {}, S::Idle, false, false},
        StatusCase{"GasAccelerates", {P(B::Gas)}, S::Accelerate, false, false},
        StatusCase{"GasReleasedIdles", {P(B::Gas), R(B::Gas)}, S::Idle, false, false},
        StatusCase{"GasAndBrakeGasWins", {P(B::Gas), P(B::Brake)}, S::Accelerate, true, false},
        StatusCase{"GasAndBrakeNeverReverseAtRest", {P(B::Gas), P(B::Brake), Speed(0.0f), Speed(0.0f)}, S::Accelerate, true,
                   false},
        StatusCase{"BrakeAtSpeedOnlyBrakes", {P(B::Brake), Speed(5.0f)}, S::Idle, true, false},
        StatusCase{"BrakeAtExactlyTheReverseSpeedStillBrakes", {P(B::Brake), Speed(0.1f)}, S::Idle, true, false},
        StatusCase{"BrakeBelowTheReverseSpeedReverses", {P(B::Brake), Speed(5.0f), Speed(0.09f)}, S::Backway, false, true},
        StatusCase{"ReleasingTheBrakeEndsReversing", {P(B::Brake), Speed(0.0f), R(B::Brake)}, S::Idle, false, false},
        StatusCase{"GasWhileReversingAccelerates", {P(B::Brake), Speed(0.0f), P(B::Gas)}, S::Accelerate, false, true},
        StatusCase{"GasLetGoWhileStillReversingBacksAgain", {P(B::Brake), Speed(0.0f), P(B::Gas), R(B::Gas)}, S::Backway,
                   false, true},
        StatusCase{"NitroAloneHoldsTheGas", {P(B::Nitro)}, S::Accelerate, false, false},
        StatusCase{"GasHeldThroughNitro", {P(B::Gas), P(B::Nitro), R(B::Gas)}, S::Accelerate, false, false},
        StatusCase{"BothFingersOffStopsTheGas", {P(B::Gas), P(B::Nitro), R(B::Gas), R(B::Nitro)}, S::Idle, false, false},
        StatusCase{"NitroOffWithGasStillHeld", {P(B::Gas), P(B::Nitro), R(B::Nitro)}, S::Accelerate, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Left is -1, right is 1 and straight is 0. The steering list needs one value for each step, or
// the comparison fails on length.
struct SteerCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<float> steering; // after each step
};
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class ButtonSteering : public DriversTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(ButtonSteering, LastPressedWinsAndReleaseFallsBack) {
    const SteerCase& c = GetParam();
    SetUpFight();
    std::vector<float> seen;
    for (const Step& s : c.steps) {
        if (s.kind == Step::PressButton) Press(s.button);
        if (s.kind == Step::ReleaseButton) Release(s.button);
        // Read straight after the step with no frame between, so the button event itself has to
        // reach the car.
        seen.push_back(car->SteerTarget());
    }
    EXPECT_EQ(seen, c.steering);
}

// Releasing the side in force falls back to the one still held (1, -1, 1), while releasing the
// older side changes nothing (1, -1, -1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonSteering,
    ::testing::Values(SteerCase{"RightThenLeftThenLeftOff", {P(B::RightSteer), P(B::LeftSteer), R(B::LeftSteer)}, {1, -1, 1}},
                      SteerCase{"LeftThenRightThenRightOff", {P(B::LeftSteer), P(B::RightSteer), R(B::RightSteer)}, {-1, 1, -1}},
                      SteerCase{"RightThenLeftThenRightOff", {P(B::RightSteer), P(B::LeftSteer), R(B::RightSteer)}, {1, -1, -1}},
                      SteerCase{"BothOffIsStraight", {P(B::RightSteer), P(B::LeftSteer), R(B::LeftSteer), R(B::RightSteer)},
                                {1, -1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriversTest, ButtonsIdleWithNothingPressed) {
    SetUpFight(InputModule::ControllerType::Buttons);
    EXPECT_EQ(car->AcceleratorStatus(), S::Idle);
    // This is where the two layouts differ: buttons need a press for gas, while the joystick
    // accelerates by itself.
    EXPECT_FALSE(module->UseAutoAcceleration());
}

TEST_F(DriversTest, CentredJoystickAccelerates) {
    SetUpFight(InputModule::ControllerType::Joystick);
    EXPECT_TRUE(module->UseAutoAcceleration());
    EXPECT_EQ(car->AcceleratorStatus(), S::Accelerate);
}

TEST_F(DriversTest, ControlsAreHiddenAndDeafUntilTheFightStarts) {
    SetUpFight(InputModule::ControllerType::Buttons, false);
    EXPECT_FALSE(LayoutShown());
    Press(B::Gas); // a hidden zone takes no finger
    EXPECT_FALSE(Buttons()->GetButton(B::Gas)->IsPressed());
    EXPECT_EQ(car->AcceleratorStatus(), S::Idle);
    // No frame runs between the state change and the checks, so the layout must appear within this
    // call.
    manager->ChangeGameState(GameState::Game);
    EXPECT_TRUE(LayoutShown());
    // The finger that came while the zone was hidden was not taken, so it has to enter again to
    // count.
    Press(B::Gas);
    EXPECT_EQ(car->AcceleratorStatus(), S::Accelerate);
    manager->ChangeGameState(GameState::Complete);
    EXPECT_FALSE(LayoutShown());
    EXPECT_FALSE(module->InputEnabled());
}

TEST_F(DriversTest, DeathClearsEverythingHeldAndRespawnStartsFresh) {
    SetUpFight();
    Press(B::Gas);
    Press(B::Brake);
    Press(B::RightSteer);
    Press(B::Nitro);
    ASSERT_TRUE(module->IsNitroEnabled());
    // Only raises the killed event; the car is not wrecked, so `car` can still be asked after the
    // respawn.
    KillPlayer();
    EXPECT_FALSE(module->GasPressed());
    EXPECT_FALSE(module->IsBraking());
    EXPECT_FALSE(module->UseBackway());
    EXPECT_FALSE(module->IsNitroEnabled());
    EXPECT_FALSE(LayoutShown());
    EXPECT_FALSE(Buttons()->GetButton(B::Gas)->IsPressed());

    RevivePlayer();
    // No finger was ever lifted in this test, so whatever is clear from here on was cleared by the
    // death and respawn, not by a release.
    EXPECT_TRUE(LayoutShown());
    EXPECT_FALSE(module->GasPressed());
    EXPECT_FALSE(module->IsBraking());
    EXPECT_FALSE(module->IsNitroEnabled());
    EXPECT_EQ(car->AcceleratorStatus(), S::Idle);
    EXPECT_FALSE(car->IsBraking());
    EXPECT_EQ(car->SteerTarget(), 0.0f);
}

// The real thing: the car is wrecked, the driver reports its death, the controls go off.
TEST_F(DriversTest, AWreckedCarSwitchesTheControlsOff) {
    SetUpFight();
    Press(B::Gas);
    Press(B::LeftSteer);
    // Wrecks the car itself instead of raising the driver's event as KillPlayer() does. The checks
    // up to the next frame need the whole chain, from car to driver to module, to run inside this
    // call.
    car->Kill();
    EXPECT_TRUE(player->IsDead());
    EXPECT_FALSE(module->GasPressed());
    EXPECT_FALSE(module->InputEnabled());
    EXPECT_FALSE(LayoutShown());
    Frames(2); // the wrecked car's controller is gone
    // Asks the player and not the fixture's `car`, which was taken during setup and must not be
    // used once that controller is gone.
    EXPECT_FALSE(player->CarController());
    Press(B::Gas); // nothing to press on hidden controls, nothing sent to a missing car
    EXPECT_FALSE(module->GasPressed());
}

TEST_F(DriversTest, ResetLetsTheCarGoOfWhatWasHeld) {
    SetUpFight();
    Press(B::Brake);
    // At rest the held brake turns into reversing, which gives the reset a status other than Idle
    // to clear.
    SetCarSpeed(0.0f);
    Frames(2);
    ASSERT_EQ(car->AcceleratorStatus(), S::Backway);
    // The brake is still pressed and no frame follows, so the reset itself must tell the car to
    // idle.
    module->ResetInputValues();
    EXPECT_EQ(car->AcceleratorStatus(), S::Idle);
    EXPECT_FALSE(car->IsBraking());
}

TEST_F(DriversTest, ButtonPositionsAreTheZonesAndUndefinedIsZero) {
    SetUpFight();
    ControlsUI* ui = Buttons();
    EXPECT_EQ(ui->GetButtonPosition(B::Undefined), Vec3::Zero);
    for (B b : {B::Gas, B::Brake, B::Nitro, B::LeftSteer, B::RightSteer}) {
        EXPECT_EQ(ui->GetButtonPosition(b), ui->GetButton(b)->GetTransform().Position()) << EnumName(b);
        // Keeps the equality above from passing on two zero vectors, and keeps a real button
        // distinct from Undefined.
        EXPECT_NE(ui->GetButtonPosition(b), Vec3::Zero) << EnumName(b);
    }
}

TEST_F(DriversTest, PressesAreAnnouncedOnceAndReleasesNot) {
    SetUpFight();
    std::vector<B> pressed;
    // The handler writes to `pressed` by reference, so the list is declared before the token and
    // outlives it.
    Subscription token = Buttons()->OnButtonPressedEvent.Subscribe([&](B b) { pressed.push_back(b); });
    Press(B::Gas);
    Press(B::Gas, 2); // a second finger on a pressed button is no new press
    // The second finger still holds the button here, and it leaves in the next line; neither exit
    // may add an entry.
    Release(B::Gas);
    Release(B::Gas, 2);
    Press(B::LeftSteer);
    Press(B::Nitro);
    Press(B::Brake);
    Press(B::RightSteer);
    EXPECT_EQ(pressed, (std::vector<B>{B::Gas, B::LeftSteer, B::Nitro, B::Brake, B::RightSteer}));
}

TEST_F(DriversTest, TheLayoutIsMadeOnceAndDrawsOverTheRest) {
    SetUpFight();
    EXPECT_EQ(world->FindObjectsOfType<ControlsUI>().size(), 1u);
    GameObject& layout = Buttons()->GetGameObject();
    ASSERT_TRUE(layout.Parent());
    // The last sibling is drawn after the others: with three children the layout must have index
    // 2.
    EXPECT_EQ(layout.SiblingIndex(), layout.Parent()->ChildCount() - 1);
}

// Joystick limits are strict: exactly -0.75 does not brake, exactly 0.8 asks for no nitro.
struct StickCase {
    const char* name;
    // In stick radii, up being positive: 1 is the rim at the top and -1 the rim at the bottom.
    float vertical;
    bool brakes;
    bool nitro;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class JoystickLimits : public DriversTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickLimits, BrakeBelowAndNitroAboveTheirLimits) {
    const StickCase& c = GetParam();
    SetUpFight(InputModule::ControllerType::Joystick);
    // Keeps the car well above the reverse limit, so a stick pulled back gives braking and not
    // reversing.
    SetCarSpeed(10.0f);
    PushStick({0.0f, c.vertical});
    Frames(2);
    EXPECT_EQ(module->IsBraking(), c.brakes);
    EXPECT_EQ(module->IsNitroEnabled(), c.nitro);
    // The joystick holds the gas by itself and only braking takes it away: at -0.75 gas is still
    // on, at -0.76 it is off.
    EXPECT_EQ(module->GasPressed(), !c.brakes);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickLimits,
                         ::testing::Values(StickCase{"ExactlyBrakeLimit", -0.75f, false, false},
                                           StickCase{"PastBrakeLimit", -0.76f, true, false},
                                           StickCase{"ExactlyNitroLimit", 0.8f, false, false},
                                           StickCase{"PastNitroLimit", 0.81f, false, true},
                                           StickCase{"FullUp", 1.0f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriversTest, JoystickSteersWithItsHorizontalAndReversesWhenPulledBack) {
    SetUpFight(InputModule::ControllerType::Joystick);
    SetCarSpeed(10.0f);
    PushStick({0.5f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(car->SteerTarget(), 0.5f);
    EXPECT_EQ(car->AcceleratorStatus(), S::Accelerate);
    // The stick is already held, so PushStick continues the same drag instead of beginning a new
    // one.
    PushStick({0.0f, -1.0f});
    Frames(1);
    EXPECT_TRUE(car->IsBraking());
    // With the stick still pulled back, stopping the car turns the braking into reversing.
    SetCarSpeed(0.0f);
    Frames(2);
    EXPECT_EQ(car->AcceleratorStatus(), S::Backway);
    // Half way up stays under the nitro limit of 0.8, so this only ends the reversing and brings
    // back the automatic gas.
    PushStick({0.0f, 0.5f});
    Frames(1);
    EXPECT_EQ(car->AcceleratorStatus(), S::Accelerate);
    EXPECT_FALSE(module->IsBraking());
}

TEST_F(DriversTest, JoystickResetDropsTheDragInProgress) {
    SetUpFight(InputModule::ControllerType::Joystick);
    PushStick({0.0f, -1.0f});
    Frames(1);
    ASSERT_TRUE(module->IsBraking());
    // The test never ends the drag itself, so the death and respawn have to drop it; otherwise the
    // stick would still be pulled back and the new life would start braking.
    KillPlayer();
    RevivePlayer();
    Frames(2);
    EXPECT_FALSE(Stick()->IsDragging());
    EXPECT_EQ(Stick()->Direction(), Vector2(0.0f));
    EXPECT_TRUE(Stick()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(module->IsBraking());
    // A centred stick means gas in this layout, so a fresh start here is Accelerate, where the
    // buttons give Idle.
    EXPECT_EQ(car->AcceleratorStatus(), S::Accelerate);
}

} // namespace
