// Kick platforms: the rise along the curve, the throw at the top, the linear return and the
// wait for the next car; who is thrown and who is not.
#include "gadgets/GadgetsTestKit.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using Status = KickPlatform::PlatformStatus;

// Slow at first, fast at the top; height 2, straight up.
constexpr const char* EASE_IN = R"("_height": 2, "_force": 2500, "_hitCurve": { "_keys": [[0, 0], [0.5, 0.2], [1, 1]] })";
constexpr float HEIGHT = 2.0f;

float EaseIn(float t) { return t <= 0.5f ? 0.4f * t : 0.2f + (t - 0.5f) * 1.6f; }

class KickPlatformTest : public GadgetsTestKit {
protected:
    void SetUp() override {
        Ground();
        Manager();
        platform = Platform({0.0f, 0.0f, 0.0f}, EASE_IN);
        ASSERT_TRUE(platform);
        throws = platform->OnThrowEvent.Subscribe([this](int cars) { thrown.push_back(cars); });
        StartSession();
    }
    float PlateOffset() const { return platform->GetTransform().Position().y; }
    // Puts a car on the plate where it stands now.
    static void PutOn(CarController& car, float plateTop, float x = 0.0f) {
        car.Rigidbody()->GetTransform().SetPosition({x, plateTop + REST_HEIGHT, 0.0f});
    }

    KickPlatform* platform = nullptr;
    std::vector<int> thrown;
    Subscription throws;
};

TEST_F(KickPlatformTest, RisesAlongTheCurveThrowsAtTheTopSinksLinearlyAndWaits) {
    CarController* car = Car({0.0f, REST_HEIGHT, 0.0f});
    Steps(1);
    ASSERT_EQ(platform->Status(), Status::Kick) << "a car on the plate starts a kick";
    ASSERT_EQ(platform->CarsInside(), 1u);
    struct Row {
        int steps; // since the kick began
        Status status;
        float offset;
    };
    const Row rows[] = {
        {5, Status::Kick, HEIGHT * EaseIn(1.0f / 3.0f)},
        {10, Status::Kick, HEIGHT * EaseIn(2.0f / 3.0f)},
        {15, Status::Return, HEIGHT},             // the top after 0.3 s: the throw
        {20, Status::Return, HEIGHT * 2.0f / 3.0f}, // down in a straight line
        {25, Status::Return, HEIGHT * 1.0f / 3.0f},
        {30, Status::Await, 0.0f},
        {40, Status::Await, 0.0f},
    };
    int done = 0;
    for (const Row& row : rows) {
        Steps(row.steps - done);
        done = row.steps;
        EXPECT_EQ(platform->Status(), row.status) << "after " << row.steps << " steps";
        EXPECT_NEAR(PlateOffset(), row.offset, 1e-3f) << "after " << row.steps << " steps";
        if (row.steps == 15) {
            EXPECT_EQ(thrown, std::vector<int>{1});
        }
    }
    EXPECT_EQ(thrown.size(), 1u) << "one kick per car that drove on";
    (void)car;
}

// Leaning forward and with a strong push at the top, as the arenas' platforms are, so the
// car comes down ahead of the plate: the plate itself only lifts (the wheels ride on it).
TEST_F(KickPlatformTest, TheCarOnThePlateAtTheTopFliesAndLandsOnItsWheelsAhead) {
    KickPlatform* leaning = Platform({40.0f, 0.0f, 0.0f}, R"("_height": 1.2, "_force": 30000, "_moveVector": [0, 1, 1],
        "_hitCurve": { "_keys": [[0, 0], [0.5, 0.2], [1, 1]] })");
    std::vector<int> leaningThrows;
    Subscription s = leaning->OnThrowEvent.Subscribe([&leaningThrows](int cars) { leaningThrows.push_back(cars); });
    CarController* car = Car({40.0f, REST_HEIGHT, 0.0f});
    Steps(17);
    ASSERT_EQ(leaningThrows, std::vector<int>{1});
    float highest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        highest = std::max(highest, car->Position().y);
    }
    EXPECT_GT(highest, REST_HEIGHT + 2.5f) << "thrown high";
    EXPECT_NEAR(car->Position().y, REST_HEIGHT, 0.15f) << "back down";
    EXPECT_EQ(car->GetGroundPc(), 1.0f) << "on its wheels";
    EXPECT_GT(car->Position().z, 4.0f) << "off the plate, ahead of it";
    EXPECT_EQ(leaningThrows, std::vector<int>{1}) << "not kicked again";
}

TEST_F(KickPlatformTest, OnlyCarsStillOnThePlateAtTheTopAreThrown) {
    CarController* leaves = Car({-1.5f, REST_HEIGHT, 0.0f}, "Leaves");
    CarController* joins = Car({30.0f, REST_HEIGHT, 0.0f}, "Joins");
    Steps(1);
    ASSERT_EQ(platform->Status(), Status::Kick);
    Steps(4);
    PutOn(*joins, PlateOffset(), 1.5f);            // during the rise: joins the throw
    leaves->Relocate(Vector3(-30.0f, REST_HEIGHT, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)); // gone before the top
    Steps(2);
    EXPECT_TRUE(platform->Holds(*joins->Rigidbody()));
    EXPECT_FALSE(platform->Holds(*leaves->Rigidbody()));
    EXPECT_EQ(platform->Status(), Status::Kick) << "a second car does not restart the rise";
    Steps(10);
    EXPECT_EQ(thrown, std::vector<int>{1});
    EXPECT_GT(joins->Rigidbody()->Velocity().y, 3.0f);
    EXPECT_NEAR(leaves->Rigidbody()->Velocity().y, 0.0f, 0.5f);
}

TEST_F(KickPlatformTest, ACarArrivingWhileItSinksIsNotRecordedAndStartsNothing) {
    CarController* first = Car({0.0f, REST_HEIGHT, 0.0f}, "First");
    CarController* late = Car({30.0f, REST_HEIGHT, 0.0f}, "Late");
    Steps(16);
    ASSERT_EQ(platform->Status(), Status::Return);
    first->Relocate(Vector3(-30.0f, REST_HEIGHT, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Steps(11); // nearly down: the plate no longer drops away from a car put on it
    PutOn(*late, PlateOffset());
    Steps(1);
    EXPECT_FALSE(platform->Holds(*late->Rigidbody()));
    EXPECT_EQ(platform->Status(), Status::Return);
    Steps(40);
    EXPECT_EQ(platform->Status(), Status::Await) << "the late car is still there, but never drove on";
    EXPECT_EQ(thrown.size(), 1u);
    // The cooldown is over: driving off and on again kicks.
    late->Relocate(Vector3(30.0f, REST_HEIGHT, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Steps(3);
    late->Relocate(Vector3(0.0f, REST_HEIGHT, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Steps(2);
    EXPECT_EQ(platform->Status(), Status::Kick);
    Steps(16);
    EXPECT_EQ(thrown, (std::vector<int>{1, 1}));
}

TEST_F(KickPlatformTest, AKilledCarIsForgottenAndItsBodyNeverThrown) {
    CarController* victim = Car({0.0f, REST_HEIGHT, 0.0f}, "Victim");
    Rigidbody* body = victim->Rigidbody();
    Steps(3);
    ASSERT_TRUE(platform->Holds(*body));
    victim->Kill();
    EXPECT_FALSE(platform->Holds(*body)) << "forgotten at the kill";
    Steps(14);
    EXPECT_EQ(thrown, std::vector<int>{0}) << "the wreck is not thrown";
    // The respawn: the wreck's model goes (its parts leave without a word) and the driver's
    // body moves to a respawn point. The next kick must not throw it.
    world->Destroy(body->GetGameObject().Find("Model"));
    Steps(1);
    body->GetTransform().SetPosition({30.0f, 3.0f, 0.0f});
    Steps(30);
    Car({0.0f, REST_HEIGHT, 0.0f}, "Other");
    Steps(16);
    EXPECT_EQ(thrown, (std::vector<int>{0, 1})) << "only the car on the plate; the respawned body is not held";
}

TEST_F(KickPlatformTest, NothingHappensOutsideTheSession) {
    Steps(1);
    ASSERT_TRUE(platform->Trigger()->Enabled());
    Manager()->ChangeGameState(GameState::Complete);
    EXPECT_FALSE(platform->Trigger()->Enabled()) << "the volume is off with the session";
    Car({0.0f, REST_HEIGHT, 0.0f});
    Steps(20);
    EXPECT_EQ(platform->Status(), Status::Await);
    EXPECT_TRUE(thrown.empty());
}

class KickPlatformWithoutFightTest : public GadgetsTestKit {};

TEST_F(KickPlatformWithoutFightTest, RemovesItselfWhenNoFightRuns) {
    KickPlatform* platform = Platform({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(platform);
    GameObject& object = platform->GetGameObject();
    Frames(2);
    EXPECT_EQ(object.GetComponent<KickPlatform>(), nullptr);
}

} // namespace
