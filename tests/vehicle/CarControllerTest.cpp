// The car's throttle and steering ramps, brakes, kill and session end, and the pieces its
// model is fitted with, on the test car with
// a new settings asset's values at driver fractions 0: motor torque 5000, acceleration time
// 3 s, steering time 1 s, full lock 45 degrees, reverse share 0.5, MaxSpeed 30, mass 120.

#include "support/CarTestKit.h"

#include "carsound/SimpleCarSoundController.h"
#include "damage/HPModule.h"
#include "gadgets/AntiStuckComponent.h"
#include "launcher/GameTypes.h"
#include "session/SpawnPoint.h"
#include "vehicle/CharacterParameters.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// The literals here mirror the settings values the fixture's cars run on, so a change to those
// defaults has to be made here too.
constexpr float TORQUE = 5000.0f;
// One step is 0.02 s, so a 3 s ramp moves the throttle by 1/150, about 0.00667. The sign is
// applied by the switch cases below.
constexpr float THROTTLE_STEP = 0.02f / 3.0f; // per physics step at 3 s
constexpr int STEER_STEPS = 50;                           // 1 s of steering time

class CarControllerTest : public CarTestKit {
protected:
    // The ground comes first so the wheels have something to stand on, and the session last,
    // because the throttle and steering ramps stand still until it has started.
    CarController* DrivingCar(const CarSpec& design = {}) {
        Ground();
        CarController* car = BuildCar(design);
        StartSession();
        return car;
    }
    // Reads the left wheel of the first driven axle as a sample for all of them. A car without a
    // driven axle also reads 0.
    static float DrivenTorque(const CarController& car) {
        for (const AxleInfo& axle : car.Axles())
            if (axle.motor) return axle.leftWheel->MotorTorque();
        return 0.0f;
    }
    // Takes the first axle to be the front one. The car needs its model by now, since front() on
    // an empty axle list is undefined.
    static float FrontSteer(const CarController& car) { return car.Axles().front().leftWheel->SteerAngle(); }
};

TEST_F(CarControllerTest, FullThrottleTakesTheAccelerationTimeAndTheTorqueIsThenLeftAlone) {
    CarController* car = DrivingCar();
    ASSERT_TRUE(car && car->ModelReady());
    EXPECT_FLOAT_EQ(car->GetParametersObject().AccelerationTime(), 3.0f);
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    // 148 of 150 steps leave the throttle near 0.987, clearly below full, so a ramp that runs too
    // fast fails here and one that runs too slow fails two steps later.
    Steps(148);
    EXPECT_LT(car->AccelerationProgress(), 1.0f);
    Steps(2); // 150 steps: 3 s
    EXPECT_NEAR(car->AccelerationProgress(), 1.0f, 1e-5f);
    EXPECT_NEAR(DrivenTorque(*car), TORQUE, 0.05f);
    Steps(1); // the float sum of 150 steps falls short by a rounding; the next step lands on it
    EXPECT_EQ(car->AccelerationProgress(), 1.0f);
    EXPECT_EQ(DrivenTorque(*car), TORQUE);
    // At its goal the throttle writes nothing: a torque set from elsewhere stays.
    for (WheelCollider* w : Wheels(*car)) w->SetMotorTorque(1234.0f);
    // Several steps, so that a ramp still writing its torque would have replaced the odd value
    // with 5000.
    Steps(3);
    EXPECT_FLOAT_EQ(DrivenTorque(*car), 1234.0f);
}

// Reverse ramps at the same rate as forward but has half as far to go: 75 steps of 1/150 make 0.5,
// reached in 1.5 s.
TEST_F(CarControllerTest, ReverseFromRestGoesToMinusTheReverseShare) {
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Backway, 1.0f, false);
    Steps(74);
    EXPECT_GT(car->AccelerationProgress(), -0.5f);
    Steps(1); // 1.5 s
    EXPECT_NEAR(car->AccelerationProgress(), -0.5f, 1e-5f);
    // As in the forward ramp, one step more absorbs the rounding of the float sum, which is what
    // lets the exact comparisons below hold.
    Steps(1);
    EXPECT_EQ(car->AccelerationProgress(), -0.5f);
    EXPECT_EQ(DrivenTorque(*car), -0.5f * TORQUE);
    // Holding at the reverse goal must leave the wheels alone just as holding at full throttle
    // does.
    for (WheelCollider* w : Wheels(*car)) w->SetMotorTorque(77.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(DrivenTorque(*car), 77.0f);
    EXPECT_FLOAT_EQ(car->AccelerationProgress(), -0.5f);
}

// The expected throttle and torque are taken twice, right after the second command and one step
// on, to tell what the command itself does from what the ramp does later.
struct SwitchCase {
    const char* name;
    AcceleratorStatus first;
    AcceleratorStatus second;
    float atSwitch;      // throttle right after the second command
    float torqueAtSwitch; // on the driven wheels, before any step
    float oneStepLater;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ThrottleSwitchTest : public CarControllerTest, public ::testing::WithParamInterface<SwitchCase> {};

// 75 steps of the first status (half of the full ramp), then the second.
TEST_P(ThrottleSwitchTest, SecondCommandActsOnTheThrottleAsItStands) {
    const SwitchCase& c = GetParam();
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(c.first, 1.0f, false);
    // Accelerating, 75 steps bring the throttle to 0.5 on its way to 1. Reversing, the same 75
    // steps bring it to -0.5, which is already the goal.
    Steps(75);
    car->ChangeAcceleratorStatus(c.second, 1.0f, false);
    EXPECT_NEAR(car->AccelerationProgress(), c.atSwitch, 1e-5f);
    // No step has run since the command, so any change in torque was written by the command itself
    // and not by the ramp.
    EXPECT_NEAR(DrivenTorque(*car), c.torqueAtSwitch, 0.05f);
    Steps(1);
    EXPECT_NEAR(car->AccelerationProgress(), c.oneStepLater, 1e-5f);
    EXPECT_EQ(car->AcceleratorStatus(), c.second);
}

// Idle cuts throttle and torque to 0 at once from either direction. Forward to reverse also drops
// 0.5 to 0 at once and then ramps down from there. Reverse to forward has no such cut: the
// throttle stays at -0.5, with -2500 on the wheels, and climbs to about -0.4933 after one step.
INSTANTIATE_TEST_SUITE_P(
    Car, ThrottleSwitchTest,
    ::testing::Values(
        SwitchCase{"AccelerateToIdle", AcceleratorStatus::Accelerate, AcceleratorStatus::Idle, 0.0f, 0.0f, 0.0f},
        SwitchCase{"AccelerateToBackway", AcceleratorStatus::Accelerate, AcceleratorStatus::Backway, 0.0f, 0.0f,
                   -THROTTLE_STEP},
        SwitchCase{"BackwayToAccelerate", AcceleratorStatus::Backway, AcceleratorStatus::Accelerate, -0.5f,
                   -0.5f * TORQUE, -0.5f + THROTTLE_STEP},
        SwitchCase{"BackwayToIdle", AcceleratorStatus::Backway, AcceleratorStatus::Idle, 0.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarControllerTest, StraighteningIsSixTimesFasterThanTurningIn) {
    CarController* car = DrivingCar();
    car->ChangeSteerValue(1.0f);
    // 49 steps of 1/50 give 0.98, just short of full lock.
    Steps(STEER_STEPS - 1);
    EXPECT_LT(car->SteerProgress(), 1.0f);
    Steps(1);
    EXPECT_NEAR(car->SteerProgress(), 1.0f, 1e-5f);
    EXPECT_NEAR(FrontSteer(*car), 45.0f, 1e-3f);
    car->ChangeSteerValue(0.0f);
    // Straightening moves 6/50 = 0.12 a step, so 8 steps leave 0.04. The ninth would overshoot to
    // -0.08, and the check after it shows that the ramp stops at 0.
    Steps(8); // 8 of the 8.33 steps that one sixth of a second takes
    EXPECT_GT(car->SteerProgress(), 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(car->SteerProgress(), 0.0f);
    // Full left from straight takes the full steering time again.
    car->ChangeSteerValue(std::optional<bool>(false));
    // An optional holding false means full left, the same target as -1. The fast rate belongs to
    // the return to straight, so turning in on this side needs 50 steps again.
    Steps(STEER_STEPS - 1);
    EXPECT_GT(car->SteerProgress(), -1.0f);
    Steps(1);
    EXPECT_NEAR(car->SteerProgress(), -1.0f, 1e-5f);
}

struct SpeedCase {
    const char* name;
    float speed;
    float maxSpeed;
    float angleShare; // of the full-lock angle
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SteerReductionTest : public CarControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

// A car floating without gravity at a set speed, at full lock.
TEST_P(SteerReductionTest, FullLockAngleShrinksWithSpeed) {
    const SpeedCase& c = GetParam();
    CarSpec design;
    design.settingsAsset = WriteCarSettings("Reduction", "\"_maxSpeed\": " + std::to_string(c.maxSpeed));
    // No ground is laid and the car hangs 50 up, so the wheels touch nothing that could slow it
    // from the speed set below.
    CarController* car = BuildCar(design, {0.0f, 50.0f, 0.0f});
    StartSession();
    car->Rigidbody()->SetUseGravity(false);
    // Full lock is reached while standing, where nothing is taken off the angle, so what is
    // missing from 45 degrees later comes from speed alone.
    car->ChangeSteerValue(1.0f);
    Steps(STEER_STEPS);
    car->Rigidbody()->SetVelocity({0.0f, 0.0f, c.speed});
    Steps(2);
    EXPECT_NEAR(car->Speed(), c.speed, 1e-3f);
    EXPECT_NEAR(FrontSteer(*car), 45.0f * c.angleShare, 1e-3f);
    // A MaxSpeed of 0 has to give a speed factor of 0 rather than a division by zero. The factor
    // is not capped at 1: 60 against 30 gives 2.
    EXPECT_FLOAT_EQ(car->SpeedCf(), c.maxSpeed == 0.0f ? 0.0f : c.speed / c.maxSpeed);
}

// The shares follow 1 - 0.3 x speed / MaxSpeed: 15 of 30 gives 0.85, 30 of 30 gives 0.7 and 60 of
// 30 gives 0.4, so the reduction goes on past MaxSpeed. With MaxSpeed 0 the full 45 degrees stay.
INSTANTIATE_TEST_SUITE_P(Car, SteerReductionTest,
                         ::testing::Values(SpeedCase{"Standing", 0.0f, 30.0f, 1.0f},
                                           SpeedCase{"HalfMaxSpeed", 15.0f, 30.0f, 0.85f},
                                           SpeedCase{"MaxSpeed", 30.0f, 30.0f, 0.7f},
                                           SpeedCase{"TwiceMaxSpeedNoLimit", 60.0f, 30.0f, 0.4f},
                                           SpeedCase{"NoMaxSpeedNoReduction", 20.0f, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrakeCase {
    const char* name;
    std::vector<AxleSpec> axles;
    std::vector<float> brakes; // expected brake torque per wheel, front left first
};
void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.name; }

class BrakeTest : public CarControllerTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeTest, OnlyUndrivenAxlesBrake) {
    CarSpec design;
    design.axles = GetParam().axles;
    CarController* car = DrivingCar(design);
    int braking = 0;
    // Counts how often the event fires. It must fire on the change to braking, and neither on a
    // repeated command nor on release.
    auto sub = car->OnBrakingEvent.Subscribe([&] { ++braking; });
    car->SetBrakes(true);
    car->SetBrakes(true); // the same state again: nothing
    std::vector<float> got;
    // Collected into one list so that a single comparison covers the number of wheels, their order
    // and each torque.
    for (WheelCollider* w : Wheels(*car)) got.push_back(w->BrakeTorque());
    EXPECT_EQ(got, GetParam().brakes);
    EXPECT_TRUE(car->IsBraking());
    EXPECT_EQ(braking, 1);
    car->SetBrakes(false);
    for (WheelCollider* w : Wheels(*car)) EXPECT_EQ(w->BrakeTorque(), 0.0f);
    EXPECT_FALSE(car->IsBraking());
    EXPECT_EQ(braking, 1);
}

// The first flag of each axle marks it as driven, and a driven axle gets no brake torque. A car
// with every axle driven therefore still counts as braking and fires the event, with 0 on all its
// wheels.
INSTANTIATE_TEST_SUITE_P(
    Car, BrakeTest,
    ::testing::Values(BrakeCase{"RearDrivenBrakesFront", {{false, true}, {true, false}}, {10000, 10000, 0, 0}},
                      BrakeCase{"FrontDrivenBrakesRear", {{true, true}, {false, false}}, {0, 0, 10000, 10000}},
                      BrakeCase{"AllDrivenCannotBrake", {{true, true}, {true, false}}, {0, 0, 0, 0}},
                      BrakeCase{"SixWheelsMiddleDriven",
                                {{false, true}, {true, false}, {false, false}},
                                {10000, 10000, 0, 0, 10000, 10000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarControllerTest, NothingMovesBeforeTheSession) {
    Ground();
    CarController* car = BuildCar();
    Manager();
    // Both commands are given before the session and never repeated. The car has to remember them,
    // since the throttle and steering move in the first step after the start.
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    car->ChangeSteerValue(1.0f);
    Steps(20);
    EXPECT_EQ(car->AccelerationProgress(), 0.0f);
    EXPECT_EQ(car->SteerProgress(), 0.0f);
    StartSession();
    Steps(1);
    EXPECT_GT(car->AccelerationProgress(), 0.0f);
    EXPECT_GT(car->SteerProgress(), 0.0f);
}

TEST_F(CarControllerTest, KillBeforeTheSessionDoesNothing) {
    Ground();
    CarController* car = BuildCar();
    Manager();
    int killed = 0;
    auto sub = car->OnCarKilled.Subscribe([&] { ++killed; });
    car->Kill();
    // The step gives a delayed removal time to happen: a kill that takes effect removes the
    // controller within one step, as the next test shows.
    Steps(1);
    Ref<CarController> still(car);
    ASSERT_TRUE(still);
    EXPECT_FALSE(car->IsDead());
    EXPECT_EQ(killed, 0);
}

TEST_F(CarControllerTest, KillOnceStopsTheMotorThrowsTheCarUpAndRemovesTheController) {
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    // 30 steps bring the throttle to 0.2, about 1000 of torque, and the brakes go on next. Without
    // both, the zeros expected after the kill would prove nothing.
    Steps(30);
    car->SetBrakes(true);
    // The reference is taken while the controller is alive, because the raw pointer must not be
    // used once the controller has been removed.
    Ref<CarController> ref(car);
    Rigidbody* body = car->Rigidbody();
    int killed = 0;
    auto sub = car->OnCarKilled.Subscribe([&] { ++killed; });
    const float vyBefore = body->Velocity().y;
    car->Kill();
    // The second call must add neither an event nor a second push, which would show below as a
    // gain of 20 instead of 10.
    car->Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(car->IsDead());
    EXPECT_EQ(DrivenTorque(*car), 0.0f);
    for (WheelCollider* w : Wheels(*car)) EXPECT_EQ(w->BrakeTorque(), 0.0f);
    EXPECT_NEAR(body->Velocity().y - vyBefore, 10.0f, 1e-3f); // Mass x 10 up, on 120 kg
    // Commands to a killed car are ignored.
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, true);
    // The command above was forced, which gets past blocked controls but not past death.
    EXPECT_EQ(car->AccelerationProgress(), 0.0f);
    // Removal waits for the next step. Until then the dead controller can still be asked for its
    // state, as the checks above do.
    Steps(1);
    EXPECT_FALSE(ref);
}

struct SessionEndCase {
    const char* name;
    bool blocked;
    AcceleratorStatus statusAfter;
    bool throttleKept;
};
void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEndTest : public CarControllerTest, public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEndTest, SessionEndStopsTheCarUnlessItsControlsAreBlocked) {
    const SessionEndCase& c = GetParam();
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    car->ChangeSteerValue(1.0f);
    // 10 steps put the throttle near 0.067 and the steering at 0.2, both well short of their
    // goals, so a kept target and a dropped one lead to different values later.
    Steps(10);
    const float throttle = car->AccelerationProgress();
    const float steer = car->SteerProgress();
    // The block comes after the commands, since blocked controls would have refused them.
    car->SetControlsBlock(c.blocked);
    Manager()->ChangeGameState(GameState::Complete);
    EXPECT_EQ(car->AcceleratorStatus(), c.statusAfter);
    EXPECT_FLOAT_EQ(car->AccelerationProgress(), c.throttleKept ? throttle : 0.0f);
    // The steering target shows when a new session runs the car again.
    car->SetControlsBlock(false);
    Manager()->ChangeGameState(GameState::Game);
    // One step tells the targets apart: a blocked car goes on towards full lock and rises above
    // 0.2, while a free one had its target reset and falls back towards straight.
    Steps(1);
    if (c.throttleKept)
        EXPECT_GT(car->SteerProgress(), steer);
    else
        EXPECT_LT(car->SteerProgress(), steer);
}

INSTANTIATE_TEST_SUITE_P(Car, SessionEndTest,
                         ::testing::Values(SessionEndCase{"Free", false, AcceleratorStatus::Idle, false},
                                           SessionEndCase{"Blocked", true, AcceleratorStatus::Accelerate, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The third argument of the accelerator command is the one that forces it through a block.
// Steering and braking are given no such flag here and are ignored.
TEST_F(CarControllerTest, BlockedControlsPassOnlyForcedAcceleratorCommands) {
    CarController* car = DrivingCar();
    car->SetControlsBlock(true);
    car->ChangeSteerValue(1.0f);
    car->SetBrakes(true);
    car->ChangeAcceleratorStatus(AcceleratorStatus::Backway, 1.0f, false);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle);
    EXPECT_FALSE(car->IsBraking());
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, true);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    Steps(5);
    EXPECT_EQ(car->SteerProgress(), 0.0f);
    EXPECT_GT(car->AccelerationProgress(), 0.0f); // a blocked car keeps simulating
}

TEST_F(CarControllerTest, GroundShareCountsWheelsOnTheGround) {
    Ground();
    CarController* car = BuildCar();
    // 0.6 s for the car to settle on its wheels. No session is started, so the ground share does
    // not depend on one.
    Steps(30);
    EXPECT_FLOAT_EQ(car->GetGroundPc(), 1.0f);
    EXPECT_TRUE(car->IsGrounded());
    car->Relocate({0.0f, 30.0f, 0.0f}, Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    // The move happens during the first step. In 0.04 s the car hardly falls from 30, so a height
    // above 25 proves that it was moved and not merely bounced.
    Steps(2);
    EXPECT_FLOAT_EQ(car->GetGroundPc(), 0.0f);
    EXPECT_FALSE(car->IsGrounded());
    EXPECT_GT(car->Position().y, 25.0f);
}

TEST_F(CarControllerTest, TemporaryChangeRestoresOnlyWhatItChanged) {
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    car->TemporaryAccelerationChange(AcceleratorStatus::Backway, 0.5f);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
    // Waits just past the 0.5 s of the change, so the restore has run by the time of the check.
    Seconds(0.6);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    car->TemporaryAccelerationChange(AcceleratorStatus::Backway, 0.5f);
    // A command given during the temporary change takes over the status. The timer then finds Idle
    // instead of its own Backway and leaves it alone.
    car->ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
    Seconds(0.6);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle);
}

// Two overlapping temporary changes: each restores its own remembered status only while the
// status is still its own.
TEST_F(CarControllerTest, OverlappingTemporaryChangesRestoreOnlyTheirOwn) {
    // The first change wakes at 1.0 s and the second at 1.5 s, and the checks fall at 1.1 s and
    // 1.6 s. The car ends on Backway, not on the Accelerate it began with, because the second
    // change remembered what it found.
    CarController* car = DrivingCar();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
    car->TemporaryAccelerationChange(AcceleratorStatus::Backway, 1.0f); // remembers Accelerate
    Seconds(0.5);
    car->TemporaryAccelerationChange(AcceleratorStatus::Idle, 1.0f); // remembers Backway
    Seconds(0.6); // the first wakes: the status is Idle, not its Backway
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle);
    Seconds(0.5); // the second wakes: still its Idle, back to Backway
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
}

TEST_F(CarControllerTest, TakingItsModelFitsHealthThenEngineSoundThenTheAntiStuckWatchOnceEach) {
    RegisterGameTypes(); // a second registration adds no second fitter
    CarController* car = BuildCar();
    CarModel* model = nullptr;
    // The model pointer is passed by reference and filled in by the call, which is why it starts
    // as null and is checked right after.
    car->SetInitialParameters(nullptr, nullptr, model);
    ASSERT_TRUE(model);
    // Names are gathered in component order, so one comparison covers presence, order and
    // duplicates: a part fitted twice would appear twice.
    std::vector<std::string> fitted;
    for (const auto& c : model->GetGameObject().Components()) {
        if (dynamic_cast<HPModule*>(c.get())) fitted.push_back("health");
        if (dynamic_cast<SimpleCarSoundController*>(c.get())) fitted.push_back("sound");
        if (dynamic_cast<AntiStuckComponent*>(c.get())) fitted.push_back("anti-stuck");
    }
    EXPECT_EQ(fitted, (std::vector<std::string>{"health", "sound", "anti-stuck"}));
    EXPECT_EQ(HPModule::Of(*car), model->GetGameObject().GetComponent<HPModule>());
}

TEST_F(CarControllerTest, CarWithoutAModelIgnoresCommandsAndCountsAsGrounded) {
    Manager();
    GameObject* driver = world->CreateObject("Bare");
    driver->AddComponent<Rigidbody>();
    CarController* car = driver->AddComponent<CarController>();
    StartSession();
    EXPECT_FALSE(car->ModelReady());
    // Even a forced command is refused without a model, unlike with blocked controls.
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, true);
    car->SetBrakes(true);
    Steps(3);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle);
    EXPECT_FALSE(car->IsBraking());
    // With no wheels to count, the share is 1 and not 0. MaxSpeed and mass also answer with their
    // default values.
    EXPECT_EQ(car->GetGroundPc(), 1.0f);
    EXPECT_FLOAT_EQ(car->MaxSpeed(), 30.0f);
    EXPECT_FLOAT_EQ(car->Mass(), 120.0f);
    EXPECT_FALSE(car->AcceptCommands(true));
}

TEST_F(CarControllerTest, RelocateStopsTheCarAndMovesItAtTheNextStep) {
    CarController* car = DrivingCar();
    car->Rigidbody()->SetVelocity({3, 0, 4});
    // A turn of 90 degrees about the up axis carries forward from +z to +x, which the last check
    // compares against.
    car->Relocate(SpawnPoint({10, REST_HEIGHT, -7}, AngleAxis(90.0f, Vec3::Up)));
    // The speed is gone as soon as the call returns, before any step, whereas the new position
    // needs the steps below.
    EXPECT_EQ(glm::length(car->Rigidbody()->Velocity()), 0.0f);
    Steps(2); // moved in the first step's world step; Position reads it at the next step
    EXPECT_NEAR(car->Position().x, 10.0f, 0.01f);
    EXPECT_NEAR(car->Position().z, -7.0f, 0.01f);
    EXPECT_NEAR(glm::dot(car->GetTransform().Forward(), Vector3(1, 0, 0)), 1.0f, 1e-3f);
}

} // namespace
} // namespace Crashmoor::Testing
