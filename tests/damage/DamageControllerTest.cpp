// Body-part damage on a whole car: hits on a part's collider wear it (never the car's health
// beyond the report's own damage), the wreck's explosion throws the marked parts off, and
// the developer damage multipliers.
#include "damage/AdditionalDamage.h"
#include "damage/DamageablePart.h"
#include "damage/DamageController.h"
#include "damage/DestructionTimer.h"
#include "damage/FightKit.h"
#include "drivers/PlayerController.h"
#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class PartsOnACarTest : public FightTest {
protected:
    PartsOnACarTest() {
        bot = AddCar(Bot(0), {0.0f, 0.0f, 0.0f});
        StartFight();
        controller = bot->ModelController()->GetComponent<DamageController>();
        hood = bot->ModelController()->GetGameObject().Find("Hood")->GetComponent<DamageablePart>();
    }
    CarController* bot = nullptr;
    DamageController* controller = nullptr;
    DamageablePart* hood = nullptr;
};

TEST_F(PartsOnACarTest, TheControllerListsTheModelsParts) {
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsStarted());
    ASSERT_EQ(controller->Parts().size(), 1u);
    EXPECT_EQ(controller->Parts()[0].Get(), hood);
}

TEST_F(PartsOnACarTest, AHitOnThePartsColliderWearsThePartByTheRawForce) {
    auto c = Touch(*bot, BodyPoint(*bot, {0.0f, 0.4f, 1.6f}), 40.0f, nullptr, nullptr);
    c.points[0].thisCollider = hood->GetComponent<Collider>();
    Report(*bot, c.collision);
    EXPECT_FLOAT_EQ(hood->Hp(), 30.0f); // 50 - 40 / 2
    EXPECT_FLOAT_EQ(HPModule::Of(*bot)->HP(), 500.0f); // nothing hit a wall or a car

    auto body = Touch(*bot, BodyPoint(*bot, {0.0f, 0.0f, 1.9f}), 400.0f, nullptr, nullptr);
    Report(*bot, body.collision); // on the body's own collider: no part
    EXPECT_FLOAT_EQ(hood->Hp(), 30.0f);
}

TEST_F(PartsOnACarTest, ABrokenPartLeavesTheController) {
    Ref<GameObject> part(&hood->GetGameObject());
    hood->ApplyDamage(1000.0f);
    EXPECT_TRUE(controller->Parts().empty());
    EXPECT_EQ(part->Parent(), nullptr);
}

TEST_F(PartsOnACarTest, TheWreckExplodesOnceThrowingItsMarkedPartsOff) {
    Ref<GameObject> part(&hood->GetGameObject());
    Ref<DamageController> damage(controller);
    GameObject& model = bot->ModelController()->GetGameObject();
    HPModule::Of(*bot)->Damage(nullptr, 1000.0f);
    Frames(20); // past the 0.25 s delay, before the 0.5 s respawn clears the wreck
    EXPECT_FALSE(damage);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Parent(), nullptr);
    ASSERT_NE(part->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(part->GetComponent<Rigidbody>()->Mass(), 2.0f);
    EXPECT_NE(part->GetComponent<DestructionTimer>(), nullptr);
    EXPECT_TRUE(model.GetComponentsInChildren<WheelCollider>(true).empty());
}

class DeveloperDamageTest : public FightTest {
protected:
    DeveloperDamageTest() {
        // The player's own driver, and a bot to hit.
        playerCar = AddPlayerDriver({0.0f, 0.0f, 0.0f});
        bot = AddCar(Bot(0), {0.0f, 0.0f, 30.0f});
        StartFight();
    }
    CarController* playerCar = nullptr;
    CarController* bot = nullptr;
};

TEST_F(DeveloperDamageTest, MultipliedDamageOnTheOpponentAndOnThePlayer) {
    ASSERT_NE(playerCar, nullptr);
    auto* more = world->CreateObject("Dev")->AddComponent<AdditionalDamage>();
    more->SetMultiplier(2.5f);
    Frames(1);
    // The player's nose into the bot's flank, seen from the player's side.
    Place(*playerCar, *bot, {-4.0f, 0.0f, 0.0f}, 90.0f);
    const Vector3 flank = BodyPoint(*bot, {-1.0f, 0.0f, 0.0f});
    auto probe = CarTouch(*playerCar, *bot, flank, 1000.0f);
    const float perNewton = CarCollision(*playerCar, probe.collision).GetDamage() / 1000.0f;
    ASSERT_GT(perNewton, 0.0f);
    auto hit = CarTouch(*playerCar, *bot, flank, 12.5f / perNewton); // about 12 damage to the player
    const float own = CarCollision(*playerCar, hit.collision).GetDamage();
    ASSERT_GT(own, 1.0f);
    const float botHp = HPModule::Of(*bot)->HP();
    const float playerHp = HPModule::Of(*playerCar)->HP();
    Report(*playerCar, hit.collision);
    EXPECT_FLOAT_EQ(HPModule::Of(*bot)->HP(), botHp - static_cast<float>(static_cast<int>(own * 2.5f)));
    EXPECT_FLOAT_EQ(HPModule::Of(*playerCar)->HP(), playerHp - own);

    GameObject* wall = world->CreateObject("Wall");
    wall->SetTag(std::string(GameConstants::WALL_TAG));
    wall->AddComponent<BoxCollider>();
    auto* self = world->CreateObject("Dev2")->AddComponent<AdditionalIncomeDamage>();
    self->SetMultiplier(3.0f);
    Frames(1);
    auto w = Touch(*playerCar, flank, 12.5f / perNewton, wall->GetComponent<Collider>(), nullptr);
    const float wallDamage = CarCollision(*playerCar, w.collision).GetDamage();
    const float before = HPModule::Of(*playerCar)->HP();
    Report(*playerCar, w.collision);
    EXPECT_FLOAT_EQ(HPModule::Of(*playerCar)->HP(), before - wallDamage - static_cast<float>(static_cast<int>(wallDamage * 3.0f)));
    EXPECT_FLOAT_EQ(HPModule::Of(*bot)->HP(), botHp - static_cast<float>(static_cast<int>(own * 2.5f))); // a wall names no opponent
}

} // namespace
} // namespace Crashmoor::Testing
