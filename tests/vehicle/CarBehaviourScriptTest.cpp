// The car life cycle on a plain driver (the base respawn delay of 1 s): ground checks every
// 3 s, the fall recovery, death and respawn.

#include "support/CarTestKit.h"

#include "drivers/PlayerController.h"
#include "gadgets/CarRecovery.h"
#include "platform/app/Random.h"
#include "session/LevelManager.h"
#include "vehicle/CarBehaviourScript.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class TestDriver : public CarBehaviourScript {
public:
    void Awake() override {
        _counter = OnKilledEvent.Subscribe([this] { ++killedEvents; });
        PrepareCarController();
    }
    int killedEvents = 0;

protected:
    CarType DefineCarType() const override { return CarType::Kafer; }

private:
    Subscription _counter;
};

const Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

class CarLifeTest : public CarTestKit {
protected:
    // A started fight on the circle arena (its player parked far off) and a driver at `at`.
    TestDriver* Driver(const Vector3& at = {20.0f, REST_HEIGHT, 0.0f}) {
        Random::InitState(7); // respawn points are drawn at random
        Arena(true);
        StartSession();
        if (Ref<PlayerController> player = PlayerController::Current())
            if (CarController* car = player->CarController().Get()) car->Relocate({-40, REST_HEIGHT, -40}, IDENTITY);
        GameObject* driver = world->CreateObject("Driver");
        driver->SetLayer(Layers::NameToLayer("Car"));
        driver->GetTransform().SetPosition(at);
        driver->AddComponent<Rigidbody>()->SetMass(200.0f);
        return driver->AddComponent<TestDriver>();
    }
    // Holds the car still, far below the arena floor, with no wheel on the ground.
    static void DropIntoThePit(CarController& car, const Vector3& where = {0, -30, 0}) {
        car.Rigidbody()->SetUseGravity(false);
        car.Relocate(where, IDENTITY);
    }
};

TEST_F(CarLifeTest, DriverBuildsItsCarAndPublishesItsPosition) {
    TestDriver* d = Driver();
    ASSERT_TRUE(d->CarController());
    EXPECT_TRUE(d->CarController()->ModelReady());
    EXPECT_EQ(d->CarController()->BehaviourScript().Get(), d);
    ASSERT_TRUE(d->Model());
    EXPECT_EQ(d->Model()->Parent(), &d->GetGameObject());
    Steps(1);
    EXPECT_NEAR(d->Position().x, 20.0f, 1e-3f);
    EXPECT_FALSE(d->IsDead());
}

// The pose kept at creation is where the car comes back to when no check has stored a new
// one: a car moved at 0.1 s and dropped at 2.9 s is seen by the check at 3 s and put back
// at its start 10 s later, at 13 s.
TEST_F(CarLifeTest, FirstCheckAtThreeSecondsAndPutBackTenSecondsAfterTheCheckThatSawTheFall) {
    TestDriver* d = Driver({20.0f, REST_HEIGHT, 0.0f});
    CarController* car = d->CarController().Get();
    Seconds(0.1);
    car->Relocate({-20.0f, REST_HEIGHT, 0.0f}, IDENTITY);
    Seconds(2.8);
    DropIntoThePit(*car);
    Seconds(10.0);
    EXPECT_LT(car->Position().y, -20.0f) << "put back too early";
    Seconds(0.2);
    EXPECT_NEAR(car->Position().x, 20.0f, 0.05f);
    EXPECT_NEAR(car->Position().y, REST_HEIGHT, 0.05f);
}

TEST_F(CarLifeTest, CheckOnAllWheelsStoresThePose) {
    TestDriver* d = Driver({20.0f, REST_HEIGHT, 0.0f});
    CarController* car = d->CarController().Get();
    Seconds(1.0);
    car->Relocate({-20.0f, REST_HEIGHT, 5.0f}, IDENTITY);
    Seconds(2.5); // the check at 3 s sees it on all wheels
    DropIntoThePit(*car);
    Seconds(14.0); // seen at 6 s, back at 16 s
    EXPECT_NEAR(car->Position().x, -20.0f, 0.1f);
    EXPECT_NEAR(car->Position().z, 5.0f, 0.1f);
}

// The life cycle's own fall recovery leaves such a car alone (the game's CarRecovery, taken
// off here, is what rights it).
TEST_F(CarLifeTest, CarOnItsRoofAboveGroundLevelIsNeverPutBack) {
    TestDriver* d = Driver();
    CarController* car = d->CarController().Get();
    if (CarRecovery* recovery = d->GetGameObject().GetComponentInChildren<CarRecovery>()) world->Destroy(recovery);
    Seconds(0.5);
    const Quaternion roof = AngleAxis(180.0f, Vec3::Forward);
    car->Relocate({-15.0f, 1.0f, 3.0f}, roof);
    Seconds(30.0);
    EXPECT_EQ(car->GetGroundPc(), 0.0f);
    EXPECT_NEAR(car->Position().x, -15.0f, 0.5f);
    EXPECT_NEAR(car->Position().z, 3.0f, 0.5f);
}

// Its front wheels switched off, a car below height 0 touches the ground with half its
// wheels: no check stores that pose and none starts the countdown. Dropped into the pit
// at 10 s, it is seen at 12 s and back at its start at 22 s, not before.
TEST_F(CarLifeTest, CarWithSomeWheelsDownNeitherStoresNorCountsDown) {
    GameObject* low = world->CreateObject("LowFloor");
    low->SetLayer(Layers::NameToLayer("Terrain"));
    low->GetTransform().SetPosition({60.0f, -5.5f, 0.0f});
    low->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    TestDriver* d = Driver({20.0f, REST_HEIGHT, 0.0f});
    CarController* car = d->CarController().Get();
    car->Axles().front().leftWheel->SetEnabled(false);
    car->Axles().front().rightWheel->SetEnabled(false);
    car->Relocate({60.0f, -5.0f + REST_HEIGHT, 0.0f}, IDENTITY);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(car->GetGroundPc(), 0.5f);
    EXPECT_LT(car->Position().y, 0.0f);
    Seconds(9.0);
    DropIntoThePit(*car);
    Seconds(11.8);
    EXPECT_LT(car->Position().y, -20.0f) << "a countdown started while half its wheels were down";
    Seconds(0.4);
    EXPECT_NEAR(car->Position().x, 20.0f, 0.1f);
}

TEST_F(CarLifeTest, CheckOnAllWheelsCancelsTheCountdown) {
    TestDriver* d = Driver();
    CarController* car = d->CarController().Get();
    Seconds(3.1);
    DropIntoThePit(*car); // seen at 6 s
    Seconds(3.5);
    car->Rigidbody()->SetUseGravity(true);
    car->Relocate({-25.0f, REST_HEIGHT, -5.0f}, IDENTITY); // on all wheels at the check at 9 s
    Seconds(10.0);
    EXPECT_NEAR(car->Position().x, -25.0f, 0.2f);
}

TEST_F(CarLifeTest, DeathKeepsThePlaceThenRemovesTheWreckAfterOneSecondAndRespawns) {
    TestDriver* d = Driver();
    Seconds(0.5);
    Ref<CarController> car = d->CarController();
    Ref<GameObject> wreck = d->Model();
    const Vector3 deathPlace = d->Position();
    car->Kill();
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(d->killedEvents, 1);
    Steps(1);
    EXPECT_FALSE(car); // the controller goes with the kill
    Seconds(0.9);
    EXPECT_TRUE(d->IsDead());
    EXPECT_TRUE(wreck);
    EXPECT_NEAR(glm::length(d->Position() - deathPlace), 0.0f, 1e-4f);
    Seconds(0.12);
    EXPECT_FALSE(wreck);
    EXPECT_FALSE(d->IsDead());
    // At a free point of the circle, facing the centre; the base builds no new car.
    const Vector3 p = d->GetTransform().Position();
    EXPECT_NEAR(glm::length(Vector3(p.x, 0.0f, p.z)), 12.0f, 1e-3f);
    EXPECT_FALSE(d->CarController());
    EXPECT_EQ(d->killedEvents, 1);
}

TEST_F(CarLifeTest, WithoutARespawnPointTheDriverStaysDead) {
    WriteContent("Levels/Map_Stadium.json", R"({ "name": "Arena", "components": [ { "type": "LevelSettings" } ],
        "children": [ { "name": "Floor", "layer": "Terrain", "transform": { "position": [0, -0.5, 0] },
                        "components": [ { "type": "BoxCollider", "fields": { "_size": [100, 1, 100] } } ] } ] })");
    TestDriver* d = Driver();
    Seconds(0.5);
    d->CarController()->Kill();
    Seconds(5.0);
    EXPECT_TRUE(d->IsDead());
    EXPECT_FALSE(d->Model());
}

} // namespace
} // namespace Crashmoor::Testing
