// The recovery of a car that has given up: the watch's clocks step by step (on its roof or
// side, stuck with the throttle on), and the car put back on its wheels in the kit's world:
// where it lies when that spot is free, else further towards the arena centre, never on a
// wall top, into a wall or next to another car.
#include "gadgets/CarRecovery.h"
#include "gadgets/GadgetsTestKit.h"
#include "damage/ModelController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

constexpr float DT = 0.02f;
constexpr float STUCK = RecoveryWatch::STUCK_TIME;

// A stretch of the same state, fed to the watch step by step.
struct Stretch {
    float seconds;
    Vector3 up;
    bool throttle;
    float speed; // units/s along x
};

struct WatchCase {
    const char* name;
    std::vector<Stretch> stretches;
    RecoveryCause cause;   // the first answer other than None, or None
    float at;              // when that answer comes, seconds from the start
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

const Vector3 UPRIGHT{0, 1, 0};
const Vector3 ROOF{0, -1, 0};
const Vector3 SIDE{1, 0, 0};
const Vector3 TILT_59{0.857f, 0.515f, 0}; // 59 degrees over: still on its wheels
const Vector3 TILT_61{0.875f, 0.485f, 0}; // 61 degrees over: on its side

class RecoveryWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(RecoveryWatchTest, AnswersWhenASpellRunsOut) {
    const WatchCase& c = GetParam();
    RecoveryWatch watch;
    Vector3 position{0.0f};
    watch.Reset(position);
    float time = 0.0f;
    std::optional<std::pair<RecoveryCause, float>> first;
    for (const Stretch& s : c.stretches) {
        for (int i = 0, n = int(std::lround(s.seconds / DT)); i < n && !first; ++i) {
            position.x += s.speed * DT;
            time += DT;
            const RecoveryCause cause = watch.Step(position, s.up, s.throttle, DT);
            if (cause != RecoveryCause::None) first = {cause, time};
        }
    }
    if (c.cause == RecoveryCause::None) {
        EXPECT_FALSE(first) << "answered at " << first->second << " s";
    } else {
        ASSERT_TRUE(first);
        EXPECT_EQ(first->first, c.cause);
        EXPECT_NEAR(first->second, c.at, 1.5f * DT);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, RecoveryWatchTest,
    ::testing::Values(
        WatchCase{"OnItsRoof", {{5, ROOF, false, 0}}, RecoveryCause::UpsideDown, 2.5f},
        WatchCase{"OnItsSide", {{5, SIDE, true, 0}}, RecoveryCause::UpsideDown, 2.5f},
        WatchCase{"SlidingOnItsRoof", {{5, ROOF, false, 6}}, RecoveryCause::UpsideDown, 2.5f},
        WatchCase{"JustOverSixtyDegrees", {{5, TILT_61, false, 0}}, RecoveryCause::UpsideDown, 2.5f},
        WatchCase{"JustUnderSixtyDegrees", {{5, TILT_59, false, 0}}, RecoveryCause::None, 0},
        WatchCase{"UprightForAStepBreaksTheSpell", {{2.4f, ROOF, false, 0}, {DT, UPRIGHT, false, 0}, {2.4f, ROOF, false, 0}},
                  RecoveryCause::None, 0},
        WatchCase{"StuckWithTheThrottleOn", {{6, UPRIGHT, true, 0}}, RecoveryCause::Stuck, STUCK},
        WatchCase{"CreepingInsideTheRadius", {{6, UPRIGHT, true, 0.7f}}, RecoveryCause::Stuck, STUCK},
        WatchCase{"RockingToAndFro", {{1, UPRIGHT, true, 2}, {1, UPRIGHT, true, -2}, {1, UPRIGHT, true, 2}, {2, UPRIGHT, true, -2}},
                  RecoveryCause::Stuck, STUCK},
        WatchCase{"StandingWithoutThrottle", {{8, UPRIGHT, false, 0}}, RecoveryCause::None, 0},
        WatchCase{"ThrottleOffForAStep", {{STUCK - 0.1f, UPRIGHT, true, 0}, {DT, UPRIGHT, false, 0}, {STUCK - 0.1f, UPRIGHT, true, 0}},
                  RecoveryCause::None, 0},
        // 1.1 units/s leaves the radius every 2.73 s, starting a new spell each time.
        WatchCase{"SlowButGettingSomewhere", {{12, UPRIGHT, true, 1.1f}}, RecoveryCause::None, 0},
        // Stuck for 2 s, then on its roof: the roof's own clock runs from then.
        WatchCase{"StuckThenRolledOver", {{2, UPRIGHT, true, 0}, {5, ROOF, true, 0}}, RecoveryCause::Stuck, STUCK},
        WatchCase{"RolledOverThenStuck", {{1, UPRIGHT, false, 0}, {5, ROOF, true, 0}}, RecoveryCause::UpsideDown, 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The kit's arena (its centre at the origin, a car's height above the floor; the player's car
// standing 12 units off to the side, idle), and cars of the kit built by code and fitted as a
// driver fits them.
struct SpotCase {
    const char* name;
    Vector3 at;            // where the car is held
    Quaternion rotation;   // how
    bool throttle;
    std::optional<Vector3> otherCar; // another car standing here
    bool wall = false;     // a wall 3 high over x 20 .. 26, from z -10 to 10
    float seconds;         // how long until it is put back, within a step or two
    float expectedX;       // where it is set down (z stays 0)
};
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class CarRecoverySpotTest : public GadgetsTestKit, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(CarRecoverySpotTest, PutBackOnItsWheelsClearOfWallsAndCars) {
    const SpotCase& c = GetParam();
    ASSERT_TRUE(Arena(true));
    Steps(2);
    AntiStuckSystem* system = StuckSystem();
    if (c.wall) {
        GameObject* wall = world->CreateObject("Wall");
        wall->SetLayer(Layers::NameToLayer("Terrain"));
        wall->GetTransform().SetPosition({23.0f, 1.5f, 0.0f});
        wall->AddComponent<BoxCollider>()->SetSize({6.0f, 3.0f, 20.0f});
    }
    CarController* car = Car(c.at, "Stuck");
    ASSERT_TRUE(car);
    CarModel* model = nullptr;
    car->SetInitialParameters(nullptr, nullptr, model);
    ASSERT_TRUE(model && model->GetGameObject().GetComponent<CarRecovery>());
    if (c.otherCar) {
        CarController* other = Car(*c.otherCar, "Other");
        ASSERT_TRUE(other);
        other->Rigidbody()->SetIsKinematic(true);
    }
    // Held where the case puts it until it is moved.
    car->Rigidbody()->SetIsKinematic(true);
    car->Relocate(c.at, c.rotation);
    StartSession();
    if (c.throttle) car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, true);
    Seconds(c.seconds - 0.1);
    EXPECT_NEAR(glm::length(car->Position() - c.at), 0.0f, 0.05f) << "not yet";
    EXPECT_EQ(system->RecoveryCount(), 0);
    Steps(10);
    EXPECT_EQ(system->RecoveryCount(), 1);
    const Transform& t = car->GetTransform();
    EXPECT_NEAR(car->Position().x, c.expectedX, 0.05f);
    EXPECT_NEAR(car->Position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car->Position().y, CarRecovery::RIGHTING_HEIGHT, 0.05f);
    EXPECT_GT(glm::dot(t.Up(), Vec3::Up), 0.999f) << "on its wheels";
    EXPECT_LT(t.Forward().x, -0.999f) << "facing the centre";
}

const Quaternion UPRIGHT_EAST = AngleAxis(90.0f, Vec3::Up); // facing +x
const Quaternion ON_ITS_ROOF = AngleAxis(180.0f, Vec3::Forward) * UPRIGHT_EAST;
const Quaternion ON_ITS_SIDE = AngleAxis(90.0f, Vec3::Forward) * UPRIGHT_EAST;

INSTANTIATE_TEST_SUITE_P(
    Recovery, CarRecoverySpotTest,
    ::testing::Values(
        SpotCase{"OnItsRoofInTheOpen", {10, 1.2f, 0}, ON_ITS_ROOF, false, std::nullopt, false, 2.5f, 10.0f},
        SpotCase{"OnItsSideInTheOpen", {10, 1.2f, 0}, ON_ITS_SIDE, true, std::nullopt, false, 2.5f, 10.0f},
        // The other car's body reaches to 2 units either side of it: the first spot more than
        // 4.5 units from every part of it is 6 units on.
        SpotCase{"OnItsRoofNextToACar", {10, 1.2f, 0}, ON_ITS_ROOF, false, Vector3{10, 0.75f, 4}, false, 2.5f, 4.0f},
        SpotCase{"StuckAgainstAWall", {17.5f, 0.75f, 0}, UPRIGHT_EAST, true, std::nullopt, true, STUCK, 17.5f - 3.0f},
        // The wall top is refused, and so is the first spot on the floor, where the car's box
        // would reach into the wall.
        SpotCase{"OnItsRoofOnAWallTop", {23, 4.0f, 0}, ON_ITS_ROOF, false, std::nullopt, true, 2.5f, 23.0f - 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
