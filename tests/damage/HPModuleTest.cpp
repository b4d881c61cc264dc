// The health pool: damage, the weakening of the car, kills with and without a killer, and
// what reaches the scoreboard.
#include "damage/FightKit.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Follows a bot's health pool from full to killed and checks what the scoreboard makes of each
// hit. Damage arrives either as a hand-written contact reported on the bot or as a direct call on
// its HPModule. Three subscriptions record the health fractions, the player's hits and the
// player's victims, so tests can also prove that nothing was announced. The cars must be added
// before StartFight, whose frames let the scoreboard list them.
class HealthTest : public FightTest {
protected:
    HealthTest() {
        // Turned 90 degrees the player faces +x, and its 4 m body reaches from x -3 to -1, exactly
        // the left flank of the 2 m wide bot.
        player = AddCar(Person::CreatePlayerPerson(), {-3.0f, 0.0f, 0.0f}, 90.0f);
        bot = AddCar(Bot(0), {0.0f, 0.0f, 0.0f});
        other = AddCar(Bot(1), {0.0f, 0.0f, 20.0f});
        StartFight();
        hp = HPModule::Of(*bot);
        token = hp->OnHpChangedEvent.Subscribe([this](float f) { fractions.push_back(f); });
        hits = Table()->PlayerHitEvent.Subscribe([this](const CarCollisionResult& r) { playerHits.push_back(r); });
        kills = Table()->OnPlayerKillEvent.Subscribe([this](const Person& p) { victims.push_back(p.Name); });
    }
    // The player's nose into the bot's left flank at right angles: a T-bone of 100 damage
    // (2700 / 27), worth 800 to the player when the bot survives it.
    void PlayerTBone(float force = 2700.0f) {
        auto c = CarTouch(*bot, *player, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), force);
        Report(*bot, c.collision);
    }
    // The collider carries the wall tag and the contact has no other body, so the hit costs health
    // but names no opponent.
    void WallHit(float force) {
        GameObject* wall = world->CreateObject("Wall");
        wall->SetTag(std::string(GameConstants::WALL_TAG));
        wall->AddComponent<BoxCollider>();
        auto c = Touch(*bot, BodyPoint(*bot, {1.0f, 0.0f, 0.0f}), force, wall->GetComponent<Collider>(), nullptr);
        Report(*bot, c.collision);
    }
    // Takes the person's list id: PLAYER_LIST_ID for the player, 0 for the bot under test, 1 for
    // the other bot.
    int Points(int id) { return Table()->FindParticipant(id)->Score; }

    CarController* player = nullptr;
    CarController* bot = nullptr;
    CarController* other = nullptr;
    HPModule* hp = nullptr;
    std::vector<float> fractions;
    std::vector<CarCollisionResult> playerHits;
    std::vector<std::string> victims;
    // Declared last and so destroyed first, before the vectors their callbacks write to.
    Subscription token, hits, kills;
};

TEST_F(HealthTest, StartsFullAndReady) {
    EXPECT_TRUE(hp->IsReady());
    EXPECT_FLOAT_EQ(hp->HP(), 500.0f);
    EXPECT_FLOAT_EQ(hp->HpPercent(), 1.0f);
    // The pool sits on the car's model, not on the object that carries the CarController.
    EXPECT_EQ(&hp->GetGameObject(), &bot->ModelController()->GetGameObject());
}

// Neither zero nor negative damage may touch the pool, so a negative amount cannot heal. A car hit
// that truncates to 0 also raises no event and scores nothing.
TEST_F(HealthTest, ZeroDamageChangesNothingAndSaysNothing) {
    EXPECT_FALSE(hp->Damage(player, 0.0f));
    EXPECT_FALSE(hp->Damage(player, -5.0f));
    auto c = CarTouch(*bot, *player, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), 26.0f); // 0.96 truncates to 0
    Report(*bot, c.collision);
    EXPECT_FLOAT_EQ(hp->HP(), 500.0f);
    EXPECT_TRUE(fractions.empty());
    EXPECT_EQ(Points(Person::PLAYER_LIST_ID), 0);
}

// 100 of 500 points leaves 0.8. The lost share of 0.2 counts half, so the car's parameter drops to
// 1 - 0.1 = 0.9.
TEST_F(HealthTest, DamageWeakensTheCarByHalfItsLostShare) {
    PlayerTBone();
    ASSERT_EQ(fractions.size(), 1u);
    EXPECT_FLOAT_EQ(fractions[0], 0.8f);
    EXPECT_FLOAT_EQ(bot->GetParametersObject().HpParameter(), 0.9f);
    EXPECT_EQ(Points(Person::PLAYER_LIST_ID), 800); // survived: the hit is on the table
    WallHit(135.0f);                                 // 5.0 on the flank, not truncated
    EXPECT_FLOAT_EQ(hp->HP(), 395.0f);
}

// Damage returns true only for the hit that kills. After 470 there are 30 points left, so 50 more
// gives -20, announced as -20 / 500 = -0.04 while the stored value stops at 0.
TEST_F(HealthTest, AnOvershootingHitReportsBelowZeroStoresZeroAndRecordsTheKiller) {
    EXPECT_FALSE(hp->Damage(nullptr, 470.0f));
    EXPECT_TRUE(hp->Damage(player, 50.0f));
    ASSERT_EQ(fractions.size(), 2u);
    EXPECT_FLOAT_EQ(fractions[1], -0.04f);
    EXPECT_FLOAT_EQ(hp->HP(), 0.0f);
    EXPECT_FLOAT_EQ(hp->HpPercent(), 0.0f);
    EXPECT_EQ(hp->GetKiller().Get(), player);
    EXPECT_TRUE(hp->IsKilled());
    EXPECT_TRUE(bot->IsDead());
    // Later reports find a killed pool.
    WallHit(2700.0f);
    PlayerTBone();
    // Still two events: hits on a killed pool are not announced.
    EXPECT_EQ(fractions.size(), 2u);
    EXPECT_FLOAT_EQ(hp->HP(), 0.0f);
}

// The same T-bone earns 800 when the bot survives, but here only the kill points count. The result
// sent to the player has the kill type and a damage of 0.
TEST_F(HealthTest, AFatalHitByACarIsAKillNotAHit) {
    hp->Damage(nullptr, 470.0f); // 30 left
    PlayerTBone();                // 100 damage
    EXPECT_TRUE(hp->IsKilled());
    EXPECT_EQ(Points(Person::PLAYER_LIST_ID), CarCollision::KILL_POINTS);
    ASSERT_EQ(playerHits.size(), 1u);
    EXPECT_EQ(playerHits[0].RuckleCollisionType, RuckleCollisionType::CarDestroyed);
    EXPECT_EQ(playerHits[0].Score, 400);
    EXPECT_EQ(playerHits[0].Damage, 0);
    EXPECT_EQ(playerHits[0].Splash, "Car destroyed");
    EXPECT_EQ(victims, std::vector<std::string>{"Bot0"});
    Frames(40); // the accumulator never saw the fatal hit
    EXPECT_EQ(playerHits.size(), 1u);
}

// One point is left and 270 / 27 = 10 finishes it. With no opponent in the contact the killer
// stays empty and no participant scores.
TEST_F(HealthTest, AFatalWallHitCreditsNobody) {
    hp->Damage(nullptr, 499.0f);
    WallHit(270.0f);
    EXPECT_TRUE(hp->IsKilled());
    EXPECT_FALSE(hp->GetKiller());
    EXPECT_FALSE(hp->KilledByOpponent());
    for (int id : {Person::PLAYER_LIST_ID, 0, 1}) EXPECT_EQ(Points(id), 0);
    EXPECT_TRUE(playerHits.empty());
}

// The points go to list id 1, the bot that struck. The victims list stays empty because that event
// reports the player's kills only.
TEST_F(HealthTest, AKillByABotIsCreditedToTheBot) {
    hp->Damage(nullptr, 499.0f);
    EXPECT_TRUE(hp->Damage(other, 3.0f));
    EXPECT_EQ(Points(1), 400);
    EXPECT_TRUE(victims.empty());
    EXPECT_TRUE(hp->KilledByOpponent());
    // The killer counts as one even once its own car is gone.
    HPModule::Of(*other)->Damage(nullptr, 1000.0f);
    // Lets a frame pass after the killer's own wreck, so the answer cannot depend on its car still
    // being intact.
    Frames(1);
    EXPECT_TRUE(hp->KilledByOpponent());
}

// 100 and then 400 use up the 500 points, so the last call finds a killed car and must not raise a
// third event.
TEST_F(HealthTest, DeveloperDamageSkipsAKilledCar) {
    hp->TEST_ApplyDamage(100, player);
    EXPECT_FLOAT_EQ(hp->HP(), 400.0f);
    hp->TEST_ApplyDamage(400, player);
    EXPECT_TRUE(hp->IsKilled());
    hp->TEST_ApplyDamage(10, player);
    EXPECT_EQ(fractions.size(), 2u);
}

} // namespace
} // namespace Crashmoor::Testing
