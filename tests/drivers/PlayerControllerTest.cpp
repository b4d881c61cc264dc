// The player's driver: its car from saved progress, the suicide reward, the respawn that
// rebuilds the car before announcing it, the one Current driver, and the sound service hearing
// from where the player is.

#include "support/CarTestKit.h"

#include "audio/AudioManager.h"
#include "damage/HPModule.h"
#include "drivers/PlayerController.h"
#include "platform/app/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Saves.h"
#include "vehicle/CharacterParameters.h"
#include "vehicle/ResourcesManager.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class PlayerDriverTest : public CarTestKit {
protected:
    // The player's respawn point is random on the circle: the seed makes it the same each run.
    PlayerController* Player() {
        Random::InitState(5);
        Arena(true);
        StartSession();
        return PlayerController::Current().Get();
    }
};

TEST_F(PlayerDriverTest, CreationBuildsTheCarWithThePlayersStoredFractions) {
    PlayerPrefs::SetFloat("playerMassParameter", 1.0f);
    PlayerPrefs::SetFloat("playerSpeedParameter", 0.5f);
    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsReady());
    EXPECT_TRUE(player->Driver().IsPlayer);
    CarController* car = player->CarController().Get();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->IsPlayersCar());
    auto* own = player->GetGameObject().GetComponent<PlayerCharacterParameters>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(car->GetParametersObject().Parameters().Get(), own);
    EXPECT_FLOAT_EQ(car->Mass(), 300.0f);
    EXPECT_FLOAT_EQ(car->Rigidbody()->Mass(), 300.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 7500.0f);
    // The developer panel's change reaches the car at once.
    own->TEST_SetSpeedParameter(1.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 10000.0f);
}

TEST_F(PlayerDriverTest, DeathWithoutAnAttackerPaysTenCoinsOncePerDeath) {
    PlayerController* player = Player();
    Steps(5);
    EXPECT_EQ(Saves::LoadCoins(), 0);
    CarController* car = player->CarController().Get();
    car->Kill();
    car->Kill();
    EXPECT_EQ(Saves::LoadCoins(), 10);
    Seconds(1.0);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(Saves::LoadCoins(), 10);
    Seconds(1.5); // the player's delay is 2 s
    ASSERT_FALSE(player->IsDead());
    ASSERT_TRUE(player->CarController());
    player->CarController()->Kill();
    EXPECT_EQ(Saves::LoadCoins(), 20);
}

struct KillerCase {
    const char* name;
    bool byOpponent;
    int coins;
};
void PrintTo(const KillerCase& c, std::ostream* os) { *os << c.name; }

class PlayerKillerTest : public PlayerDriverTest, public ::testing::WithParamInterface<KillerCase> {};

// Fatal damage through the car's health module, dealt by an opponent's car or by nothing.
TEST_P(PlayerKillerTest, OnlyADeathWithoutAnAttackerPays) {
    PlayerController* player = Player();
    CarController* opponent = BuildCar({}, {30.0f, REST_HEIGHT, 30.0f}, 0.0f, "Opponent");
    Steps(5);
    HPModule* hp = HPModule::Of(*player->CarController());
    ASSERT_NE(hp, nullptr);
    hp->TEST_ApplyDamage(100000, GetParam().byOpponent ? opponent : nullptr);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(Saves::LoadCoins(), GetParam().coins);
    Seconds(3.0);
    EXPECT_EQ(Saves::LoadCoins(), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Drivers, PlayerKillerTest,
                         ::testing::Values(KillerCase{"ByOpponent", true, 0}, KillerCase{"ByNothing", false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDriverTest, RespawnIsAnnouncedOnlyOnceTheNewCarIsReady) {
    PlayerController* player = Player();
    player->CarController()->Relocate({30.0f, REST_HEIGHT, 30.0f}, Quaternion{1, 0, 0, 0}); // off the circle
    Steps(5);
    Ref<CarController> old = player->CarController();
    struct Seen {
        int count = 0;
        bool carReady = false;
        bool alive = false;
        double at = 0.0;
    } seen;
    auto sub = player->OnCarRespawnedEvent.Subscribe([&] {
        ++seen.count;
        const CarController* car = player->CarController().Get();
        seen.carReady = car && car->ModelReady() && car != old.Get();
        seen.alive = !player->IsDead();
        seen.at = Time::Now();
    });
    const double diedAt = Time::Now();
    old->Kill();
    Seconds(1.9);
    EXPECT_EQ(seen.count, 0);
    Seconds(0.3);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.carReady);
    EXPECT_TRUE(seen.alive);
    EXPECT_NEAR(seen.at - diedAt, 2.0, 0.05);
    // The rebuilt car keeps the driver's parameters component.
    auto* own = player->GetGameObject().GetComponent<PlayerCharacterParameters>();
    EXPECT_EQ(player->CarController()->GetParametersObject().Parameters().Get(), own);
    // The new car stands where the driver was moved: on the arena's circle, not at the wreck.
    Steps(3);
    const Vector3 p = player->CarController()->Position();
    EXPECT_NEAR(glm::length(Vector3(p.x, 0.0f, p.z)), 12.0f, 0.1f);
    EXPECT_NEAR(glm::length(player->Position() - p), 0.0f, 0.1f); // at most a step behind
    Seconds(3.0);
    EXPECT_EQ(seen.count, 1);
}

TEST_F(PlayerDriverTest, TheSoundServiceMeasuresEffectsFromThePlayersCar) {
    AudioManager::TEST_Reset();
    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    player->CarController()->Relocate(Vector3{7.0f, 0.5f, -3.0f}, Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    Frames(10);
    EXPECT_GT(glm::length(player->Position()), 5.0f);
    EXPECT_EQ(AudioManager::PlayerPosition(), player->Position());
    world->Destroy(&player->GetGameObject());
    Frames(1);
    EXPECT_NE(AudioManager::PlayerPosition(), Vector3(7.0f, 0.5f, -3.0f)); // no player: the camera's or the origin
}

TEST_F(PlayerDriverTest, SecondPlayerDriverTakesOverAndTheOlderLeavesItSo) {
    Manager();
    GameObject* host = world->CreateObject("Host");
    GameObject* first = ResourcesManager::LoadPlayerController(host->GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlayerController::Current().Get(), first->GetComponent<PlayerController>());
    GameObject* second = ResourcesManager::LoadPlayerController(host->GetTransform());
    PlayerController* newer = second->GetComponent<PlayerController>();
    EXPECT_EQ(PlayerController::Current().Get(), newer);
    world->Destroy(first);
    Frames(1);
    EXPECT_EQ(PlayerController::Current().Get(), newer);
    world->Destroy(second);
    Frames(1);
    EXPECT_FALSE(PlayerController::Current());
}

} // namespace
} // namespace Crashmoor::Testing
