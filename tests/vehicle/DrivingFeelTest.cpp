// How the cars drive, measured on the real content: the player's driver template with a car
// model, its settings at driver fractions 0 and its wheels, driven by the car controller's
// own commands on a flat floor. The default car is held to the feel the game is tuned for;
// every model is held to looser bounds, so that no car is undrivable. Crashes between two
// default cars cost the health they are tuned for. Each case prints what it measured.
#include "common/GameConstants.h"
#include "damage/CarCollision.h"
#include "damage/HPModule.h"
#include "damage/RuckleCollisionType.h"
#include "drivers/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "progress/Saves.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"
#include "vehicle/HitZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Height of a car's origin when it is set down on the floor (as the arenas' spawn points).
constexpr float SPAWN_HEIGHT = 0.5f;

class DrivingFeel : public SessionTest {
protected:
    DrivingFeel() {
        manager = SpawnManager(false);
        GameObject* floor = world->CreateObject("Floor");
        floor->SetTag(std::string(GameConstants::WALL_TAG));
        floor->SetLayer(GameConstants::TERRAIN_LAYER);
        floor->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({3000.0f, 2.0f, 3000.0f});
    }

    // The player's driver with its car, standing at `position` heading `yaw` degrees, settled
    // on its wheels once the session has started.
    CarController* SpawnCar(const Vector3& position, float yaw = 0.0f) {
        auto tpl = Resources::LoadTemplate("Main/PLAYER");
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        GameObject* driver = Instantiate(*world, *tpl, nullptr);
        driver->GetTransform().SetPositionAndRotation(position, AngleAxis(yaw, Vec3::Up));
        CarController* car = driver->GetComponent<CarController>();
        EXPECT_TRUE(car && car->ModelReady());
        return car;
    }
    void Settle() {
        for (int i = 0; i < 120 && !manager->SessionStarted(); ++i) Frames(1);
        ASSERT_TRUE(manager->SessionStarted());
        Frames(60);
    }

    float Speed(const CarController& car) const { return glm::length(car.Rigidbody()->Velocity()); }
    float ForwardSpeed(const CarController& car) const {
        return glm::dot(car.Rigidbody()->Velocity(), car.GetTransform().Forward());
    }
    // Frames until the car goes at least `speed`, at most `limit` seconds; the time taken.
    float DriveUpTo(CarController& car, float speed, float limit) {
        car.ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
        float t = 0.0f;
        while (Speed(car) < speed && t < limit) {
            Frames(1);
            t += float(FRAME);
        }
        return t;
    }

    struct Acceleration {
        float toTwenty = 0.0f; // seconds from rest to 20 u/s
        float at35 = 0.0f;     // speed after 35 s and after 40 s of full throttle
        float top = 0.0f;
    };
    Acceleration MeasureAcceleration(CarController& car) {
        Acceleration a;
        a.toTwenty = DriveUpTo(car, 20.0f, 10.0f);
        float t = a.toTwenty;
        while (t < 40.0f) {
            if (t < 35.0f) a.at35 = Speed(car);
            Frames(1);
            t += float(FRAME);
        }
        a.top = Speed(car);
        return a;
    }

    // Seconds from 20 u/s to a stop with the brakes on and the throttle off.
    float MeasureStop(CarController& car) {
        DriveUpTo(car, 20.0f, 10.0f);
        EXPECT_GE(Speed(car), 20.0f);
        car.ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
        car.SetBrakes(true);
        float t = 0.0f;
        while (Speed(car) > 0.5f && t < 6.0f) {
            Frames(1);
            t += float(FRAME);
        }
        EXPECT_GT(car.GetTransform().Forward().z, 0.95f) << "the car slewed round while braking";
        return t;
    }

    struct Circle {
        float turned = 0.0f; // radians, positive to the right
        float seconds = 0.0f;
        float lowestUp = 1.0f; // lowest height of the car's up axis
        float slowest = 100.0f, fastest = 0.0f;
    };
    // At full lock `side` (1 right, -1 left), holding about 15 u/s with the throttle as a
    // driver would, until the car has come round once (or 12 s have passed).
    Circle MeasureCircle(CarController& car, float side) {
        DriveUpTo(car, 15.0f, 10.0f);
        car.ChangeSteerValue(side);
        Circle c;
        Vector3 f = car.GetTransform().Forward();
        float previous = std::atan2(f.x, f.z);
        while (std::fabs(c.turned) < TWO_PI && c.seconds < 12.0f) {
            const bool accelerate = Speed(car) < 15.0f;
            if (accelerate != (car.AcceleratorStatus() == AcceleratorStatus::Accelerate))
                car.ChangeAcceleratorStatus(accelerate ? AcceleratorStatus::Accelerate : AcceleratorStatus::Idle, 1.0f,
                                            false);
            Frames(1);
            c.seconds += float(FRAME);
            f = car.GetTransform().Forward();
            const float heading = std::atan2(f.x, f.z);
            float d = heading - previous;
            if (d > PI) d -= TWO_PI;
            if (d < -PI) d += TWO_PI;
            c.turned += d;
            previous = heading;
            c.lowestUp = std::min(c.lowestUp, car.GetTransform().Up().y);
            if (c.seconds > 1.0f) {
                c.slowest = std::min(c.slowest, Speed(car));
                c.fastest = std::max(c.fastest, Speed(car));
            }
        }
        return c;
    }

    // Units moved backwards in 3 s of reverse from rest, and the speed then.
    std::pair<float, float> MeasureReverse(CarController& car) {
        const Vector3 start = car.Position();
        car.ChangeAcceleratorStatus(AcceleratorStatus::Backway, 1.0f, false);
        Frames(180);
        return {-glm::dot(car.Position() - start, car.GetTransform().Forward()), -ForwardSpeed(car)};
    }

    // What a car's own hit reports said, kept after the reports are gone.
    struct Hit {
        RuckleCollisionType kind = RuckleCollisionType::SimpleHit;
        HitZone zone = HitZone::Undefined;
        HitZone otherZone = HitZone::Undefined;
        CarController* other = nullptr;
        float force = 0.0f;
        float damage = 0.0f;
        bool recorded = false; // handed to the scoreboard (the car survived it)
    };
    struct HitLog {
        std::vector<Hit> hits;
        Subscription subscription;
        // The fastest the first car went on its way to the first hit (the frame before the
        // touch may already have braked it: a fast body's contact starts a step early).
        float speedBefore = 0.0f;
        bool Any() const { return !hits.empty(); }
    };
    // Records the car's reports after its health module has taken them.
    void Listen(CarController& car, HitLog& log) {
        log.subscription = car.OnHitEvent.Subscribe([&log](CarCollision& report) {
            Hit h;
            h.kind = report.GetRuckleCollisionType();
            h.zone = report.HitZone;
            h.other = report.GetOtherCar().Get();
            if (report.Details) h.otherZone = report.Details->OtherHitZone;
            h.force = report.HitForce;
            h.damage = report.GetDamage();
            h.recorded = report.IsRecorded();
            log.hits.push_back(h);
        });
    }
    // Holds the car at about `speed` with the throttle until `log` has a hit.
    void DriveUntilHit(std::initializer_list<std::pair<CarController*, float>> cars, HitLog& log) {
        for (int i = 0; i < 1200 && !log.Any(); ++i) {
            for (auto [car, speed] : cars) {
                const bool accelerate = Speed(*car) < speed;
                if (accelerate != (car->AcceleratorStatus() == AcceleratorStatus::Accelerate))
                    car->ChangeAcceleratorStatus(accelerate ? AcceleratorStatus::Accelerate : AcceleratorStatus::Idle,
                                                 1.0f, false);
            }
            log.speedBefore = std::max(log.speedBefore, Speed(*cars.begin()->first));
            Frames(1);
        }
    }
    // The share of its health a car has lost (its health module outlives a killed car's
    // controller: it stays with the wreck).
    static float LostShare(const Ref<HPModule>& hp) { return hp ? 1.0f - hp->HpPercent() : 1.0f; }

    static constexpr float PI = 3.14159265f;
    static constexpr float TWO_PI = 2.0f * PI;
    GameManager* manager = nullptr;
};

TEST_F(DrivingFeel, DefaultCarReachesTwentyInTwoToFourSecondsAndTopsOutBetweenTwentyFiveAndForty) {
    CarController* car = SpawnCar({0.0f, SPAWN_HEIGHT, -1200.0f});
    ASSERT_TRUE(car);
    Settle();
    const Acceleration a = MeasureAcceleration(*car);
    std::printf("[ feel ] 0 to 20 u/s: %.2f s; speed after 35 s: %.1f, after 40 s: %.1f u/s\n", a.toTwenty, a.at35, a.top);
    EXPECT_GE(a.toTwenty, 2.0f);
    EXPECT_LE(a.toTwenty, 4.0f);
    EXPECT_NEAR(a.top, a.at35, 0.5f) << "not yet at its top speed";
    EXPECT_GE(a.top, 25.0f);
    EXPECT_LE(a.top, 40.0f);
}

TEST_F(DrivingFeel, DefaultCarStopsFromTwentyWithinThreeSecondsUnderTheBrakes) {
    CarController* car = SpawnCar({0.0f, SPAWN_HEIGHT, 0.0f});
    ASSERT_TRUE(car);
    Settle();
    const float t = MeasureStop(*car);
    std::printf("[ feel ] 20 u/s to a stop under the brakes: %.2f s\n", t);
    EXPECT_LE(t, 3.0f);
}

TEST_F(DrivingFeel, DefaultCarTakesAFullLockTurnAtFifteenWithoutRollingOver) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        CarController* car = SpawnCar({side * 200.0f, SPAWN_HEIGHT, 0.0f});
        ASSERT_TRUE(car);
        Settle();
        const Circle c = MeasureCircle(*car, side);
        std::printf("[ feel ] full lock %s at 15 u/s: a full circle in %.2f s, speed %.1f to %.1f, lowest up %.2f\n",
                    side > 0 ? "right" : "left", c.seconds, c.slowest, c.fastest, c.lowestUp);
        EXPECT_GE(std::fabs(c.turned), TWO_PI) << "did not come round";
        EXPECT_GT(c.turned * side, 0.0f) << "turned the wrong way";
        EXPECT_GT(c.lowestUp, 0.9f) << "leaned over or rolled";
        EXPECT_GT(c.slowest, 11.0f);
        EXPECT_EQ(car->GetGroundPc(), 1.0f);
        world->Destroy(&car->GetGameObject());
        Frames(1);
    }
}

TEST_F(DrivingFeel, DefaultCarReverses) {
    CarController* car = SpawnCar({0.0f, SPAWN_HEIGHT, 0.0f});
    ASSERT_TRUE(car);
    Settle();
    const auto [backwards, speed] = MeasureReverse(*car);
    std::printf("[ feel ] reverse: %.1f u back in 3 s, going %.1f u/s\n", backwards, speed);
    EXPECT_GT(backwards, 5.0f);
    EXPECT_GT(speed, 3.0f);
}

// A head-on crash and a T-bone pull the default car's health two ways. Both crashes between
// two equal cars are nearly perfectly inelastic, so the flank hit at 20 u/s carries 2/3 of the
// head-on's impulse at 30 u/s closing, while a hit on the centre of a car counts ten times a
// hit on its front: the T-bone costs about 7 times what the head-on does. For the T-bone to
// leave the car alive (and be scored as a T-bone for the striker) the head-on can cost at most
// a seventh of the car's health: the default car loses 13 % in a head-on and 93 % in a T-bone.
TEST_F(DrivingFeel, AHeadOnCrashAtThirtyClosingCostsEachDefaultCarAnEighthToTwoFifths) {
    CarController* a = SpawnCar({0.0f, SPAWN_HEIGHT, -70.0f}, 0.0f);
    CarController* b = SpawnCar({0.0f, SPAWN_HEIGHT, 70.0f}, 180.0f);
    ASSERT_TRUE(a && b);
    HitLog logA, logB;
    Listen(*a, logA);
    Listen(*b, logB);
    const Ref<HPModule> hpA = HPModule::Of(*a), hpB = HPModule::Of(*b);
    Settle();
    // Each holds 15 u/s; the throttle governor overshoots a little, so aim just below.
    const float speedA = 14.9f, speedB = 14.9f;
    float closing = 0.0f; // on the approach, before the cars touch
    for (int i = 0; i < 1200 && !logA.Any(); ++i) {
        for (auto [car, speed] : {std::pair{a, speedA}, std::pair{b, speedB}}) {
            const bool accelerate = Speed(*car) < speed;
            if (accelerate != (car->AcceleratorStatus() == AcceleratorStatus::Accelerate))
                car->ChangeAcceleratorStatus(accelerate ? AcceleratorStatus::Accelerate : AcceleratorStatus::Idle, 1.0f,
                                             false);
        }
        closing = std::max(closing, glm::length(a->Rigidbody()->Velocity() - b->Rigidbody()->Velocity()));
        Frames(1);
    }
    ASSERT_TRUE(logA.Any() && logB.Any());
    a->ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
    b->ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
    Frames(60);
    std::printf("[ feel ] head-on at %.1f u/s closing: first hit %.0f N s, each car loses %.1f %% and %.1f %% of its health\n",
                closing, logA.hits.front().force, 100.0f * LostShare(hpA), 100.0f * LostShare(hpB));
    EXPECT_NEAR(closing, 30.0f, 0.6f);
    for (const HitLog* log : {&logA, &logB}) {
        EXPECT_EQ(log->hits.front().zone, HitZone::Front);
        EXPECT_EQ(log->hits.front().kind, RuckleCollisionType::Kiss) << "nose to nose";
    }
    for (const Ref<HPModule>& hp : {hpA, hpB}) {
        EXPECT_GE(LostShare(hp), 0.125f);
        EXPECT_LE(LostShare(hp), 0.40f);
    }
}

TEST_F(DrivingFeel, ANoseFirstHitAtTwentyIntoAStandingCarsFlankIsATBoneForTheStriker) {
    // The standing car heading along z and along x: the zones follow the car, not the world.
    for (float standingYaw : {0.0f, 90.0f}) {
        SCOPED_TRACE("standing car heading " + std::to_string(int(standingYaw)));
        const Quaternion q = AngleAxis(standingYaw, Vec3::Up);
        const Vector3 base = q * Vector3{0.0f, 0.0f, standingYaw == 0.0f ? 0.0f : 300.0f};
        // The striker comes in from the standing car's left, square to its flank.
        CarController* standing = SpawnCar(base + Vector3{0.0f, SPAWN_HEIGHT, 0.0f}, standingYaw);
        CarController* striker = SpawnCar(base + q * Vector3{-70.0f, SPAWN_HEIGHT, 0.0f}, standingYaw + 90.0f);
        ASSERT_TRUE(standing && striker);
        HitLog hit, strike;
        Listen(*standing, hit);
        Listen(*striker, strike);
        const Ref<HPModule> hp = HPModule::Of(*standing);
        const Ref<CarController> standingCar = standing;
        Settle();
        DriveUntilHit({{striker, 19.9f}}, hit);
        ASSERT_TRUE(hit.Any());
        striker->ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
        Frames(60);
        const Hit& first = hit.hits.front();
        float damage = 0.0f;
        for (const Hit& h : hit.hits) damage += h.damage;
        std::printf("[ feel ] nose into a flank at %.1f u/s: %.0f N s, the standing car loses %.1f %% of its health\n",
                    hit.speedBefore, first.force, 100.0f * LostShare(hp));
        EXPECT_NEAR(hit.speedBefore, 20.0f, 0.5f);
        EXPECT_EQ(first.kind, RuckleCollisionType::TBone);
        EXPECT_EQ(first.zone, HitZone::Center);
        EXPECT_EQ(first.otherZone, HitZone::Front) << "the striker's front: the scoreboard credits the striker";
        EXPECT_EQ(first.other, striker);
        EXPECT_TRUE(first.recorded) << "the standing car survived, so the hit went to the scoreboard";
        ASSERT_TRUE(standingCar) << "the hit killed the car";
        EXPECT_FALSE(hp->IsKilled());
        EXPECT_GT(standingCar->GetTransform().Up().y, 0.9f) << "the hit rolled the car over";
        // The striker's own report of the same crash credits nobody: the standing car did not
        // hit with its front.
        ASSERT_TRUE(strike.Any());
        EXPECT_EQ(strike.hits.front().zone, HitZone::Front);
        EXPECT_NE(strike.hits.front().otherZone, HitZone::Front);
        world->Destroy(&standingCar->GetGameObject());
        world->Destroy(&striker->GetGameObject());
        Frames(1);
    }
}

// Every model, at driver fractions 0: quick enough, not too fast, stops, turns on its
// wheels and reverses.
class EveryCarDrives : public DrivingFeel, public ::testing::WithParamInterface<CarType> {};

TEST_P(EveryCarDrives, WithinTheGamesBounds) {
    Saves::SavePlayerCarType(GetParam());
    CarController* fast = SpawnCar({-100.0f, SPAWN_HEIGHT, -1200.0f});
    CarController* brake = SpawnCar({-50.0f, SPAWN_HEIGHT, 0.0f});
    CarController* turn = SpawnCar({50.0f, SPAWN_HEIGHT, 0.0f});
    CarController* back = SpawnCar({100.0f, SPAWN_HEIGHT, 0.0f});
    ASSERT_TRUE(fast && brake && turn && back);
    ASSERT_EQ(fast->CarSettings()->CarName(), Resources::Load<CarSettings>("Scriptables/CarSettings/" +
                                                                           std::string(EnumName(GetParam())))->CarName());
    Settle();
    const Acceleration a = MeasureAcceleration(*fast);
    const float stop = MeasureStop(*brake);
    const Circle c = MeasureCircle(*turn, 1.0f);
    const auto [backwards, reverseSpeed] = MeasureReverse(*back);
    std::printf("[ feel ] %-16s 0-20 %.2f s, top %.1f, stop %.2f s, circle %.2f s (up %.2f), reverse %.1f u/s\n",
                std::string(EnumName(GetParam())).c_str(), a.toTwenty, a.top, stop, c.seconds, c.lowestUp, reverseSpeed);
    EXPECT_LE(a.toTwenty, 5.0f);
    EXPECT_GE(a.top, 25.0f);
    EXPECT_LE(a.top, 45.0f);
    EXPECT_LE(stop, 3.0f);
    EXPECT_GE(c.turned, TWO_PI);
    EXPECT_GT(c.lowestUp, 0.9f);
    EXPECT_GT(backwards, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCarDrives,
                         ::testing::Values(CarType::FordMustang1965, CarType::ChevroletCamaro, CarType::Kafer,
                                           CarType::CrownVictoria, CarType::DodgeChallenger, CarType::VWMinibus),
                         [](const auto& info) { return std::string(EnumName(info.param)); });


} // namespace
