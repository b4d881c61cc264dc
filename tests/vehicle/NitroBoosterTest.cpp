// The player's nitro: tank timing, the ground rule, refills from hits and kills, the screen
// effects' fades, the push, the flames and pausing on death.
#include "audio/AudioManager.h"
#include "audio/SoundEffectController.h"
#include "drivers/DriversTestKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "scoring/HitsTable.h"
#include "session/GlobalVariables.h"
#include "vehicle/NitroEmittersHost.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using B = ControlButtonID;

class NitroTest : public DriversTest {
protected:
    void SetUp() override {
        GlobalVariables::RadialBlurValue = 0.0f;
        AudioManager::TEST_Reset(); // clips cached by tests of other content are forgotten
        SetUpFight(InputModule::ControllerType::Buttons, true, true);
        ASSERT_TRUE(booster);
        ASSERT_TRUE(car->IsGrounded());
    }
    void TearDown() override { GlobalVariables::RadialBlurValue = 0.0f; }
};

TEST_F(NitroTest, AFullTankBurnsThreeSecondsAndAnEmptyOneFillsInTen) {
    int depletions = 0;
    Subscription token = booster->OnNitroDepletedEvent.Subscribe([&] { ++depletions; });
    Press(B::Nitro);
    const int burning = FramesUntil([&] { return !booster->IsNitroEnabled(); }, 400);
    EXPECT_NEAR(burning, 181, 1); // 180 frames of burning, then the frame it stops in
    EXPECT_EQ(depletions, 1);
    EXPECT_EQ(booster->NitroValue(), 0.0f);
    EXPECT_FALSE(module->IsNitroEnabled()); // the button stops asking
    EXPECT_TRUE(module->GasPressed());      // but still holds the gas until let go
    Frames(5);
    EXPECT_FALSE(booster->IsNitroEnabled()); // a held but spent button does not relight it
    Release(B::Nitro);
    EXPECT_FALSE(module->GasPressed());
    const int filling = FramesUntil([&] { return booster->NitroValue() >= 1.0f; }, 1000);
    EXPECT_NEAR(filling + 5, 600, 1);
}

TEST_F(NitroTest, StopsInTheAirAndRelightsOnLanding) {
    Press(B::Nitro);
    Frames(10);
    ASSERT_TRUE(booster->IsNitroEnabled());
    player->GetTransform().Translate({0.0f, 3.0f, 0.0f}); // off the ground
    Frames(2);
    ASSERT_FALSE(car->IsGrounded());
    EXPECT_FALSE(booster->IsNitroEnabled());
    const float tank = booster->NitroValue();
    Frames(5);
    EXPECT_GT(booster->NitroValue(), tank); // refilling while airborne
    const int landing = FramesUntil([&] { return car->IsGrounded(); }, 120);
    ASSERT_GT(landing, 0);
    Frames(1);
    EXPECT_TRUE(booster->IsNitroEnabled());
}

TEST_F(NitroTest, HitsAndKillsRefillTheTank) {
    Press(B::Nitro);
    Frames(90); // half a tank
    Release(B::Nitro);
    Frames(1);
    const float tank = booster->NitroValue();
    ASSERT_NEAR(tank, 0.5f, 0.01f);
    Ref<HitsTable> table = HitsTable::Instance();
    CarCollisionResult hit;
    hit.Score = 250;
    table->PlayerHitEvent.Invoke(hit);
    EXPECT_NEAR(booster->NitroValue(), tank + 0.25f, 1e-5f);
    hit.Score = 5000;
    table->PlayerHitEvent.Invoke(hit);
    EXPECT_EQ(booster->NitroValue(), 1.0f);
    Press(B::Nitro);
    Frames(30);
    ASSERT_LT(booster->NitroValue(), 0.9f);
    table->OnPlayerKillEvent.Invoke(Person());
    EXPECT_EQ(booster->NitroValue(), 1.0f);
}

TEST_F(NitroTest, AfterNitroTheBlurFadesInAQuarterSecondAndTheLensInOne) {
    Press(B::Nitro);
    Frames(70);
    ASSERT_EQ(booster->RadialBlurEffect(), 1.0f);
    ASSERT_EQ(booster->CameraFovEffect(), 1.0f);
    EXPECT_EQ(GlobalVariables::RadialBlurValue, 1.0f);
    Release(B::Nitro);
    const int blur = FramesUntil([&] { return booster->RadialBlurEffect() == 0.0f; }, 200);
    EXPECT_NEAR(blur, 15, 1);
    EXPECT_EQ(GlobalVariables::RadialBlurValue, 0.0f);
    const int lens = FramesUntil([&] { return booster->CameraFovEffect() == 0.0f; }, 200);
    EXPECT_NEAR(blur + lens, 60, 1);
}

TEST_F(NitroTest, DeathPausesItAndRespawnResumes) {
    Press(B::Nitro);
    Frames(30);
    KillPlayer();
    EXPECT_FALSE(booster->IsNitroEnabled());
    EXPECT_FALSE(booster->Enabled());
    EXPECT_EQ(GlobalVariables::RadialBlurValue, 0.0f);
    const float tank = booster->NitroValue();
    Frames(30);
    EXPECT_EQ(booster->NitroValue(), tank); // no refill while dead
    RevivePlayer();
    EXPECT_TRUE(booster->Enabled());
    Frames(1);
    EXPECT_GT(booster->NitroValue(), tank);
}

TEST_F(NitroTest, ForcedNitroBurnsWithoutTheControlAndAnEmptyTankRefuses) {
    booster->Activate(0.5f);
    EXPECT_TRUE(booster->IsNitroEnabled());
    const int burning = FramesUntil([&] { return !booster->IsNitroEnabled(); }, 100);
    EXPECT_NEAR(burning, 31, 1);
    Press(B::Nitro);
    FramesUntil([&] { return booster->NitroValue() == 0.0f; }, 400);
    EXPECT_FALSE(booster->TryActivate());
}

TEST_F(NitroTest, SessionEndStopsItForGood) {
    Press(B::Nitro);
    Frames(5);
    manager->ChangeGameState(GameState::Complete);
    EXPECT_FALSE(booster->IsNitroEnabled());
    EXPECT_EQ(GlobalVariables::RadialBlurValue, 0.0f);
    const float tank = booster->NitroValue();
    booster->Activate(1.0f);
    Frames(10);
    EXPECT_EQ(booster->NitroValue(), tank);
}

TEST_F(NitroTest, ItsLoopSoundsWhileItBurnsInTheFightAndNotAfterTheFight) {
    const auto* sound = player->GetComponent<SoundEffectController>();
    ASSERT_TRUE(sound);
    Press(B::Nitro);
    Frames(20);
    EXPECT_TRUE(sound->ClipIsPlaying());
    manager->ChangeGameState(GameState::Complete);
    booster->Activate(1.0f);
    Frames(2);
    EXPECT_FALSE(sound->ClipIsPlaying());
}

TEST_F(NitroTest, BurningLightsTheFlamesAndClearingDropsOnlyTheGivenOnes) {
    GameObject* model = world->CreateObject("Model", &player->GetGameObject());
    auto* flame0 = world->CreateObject("Flame0", model)->AddComponent<ParticleSystem>();
    auto* flame1 = world->CreateObject("Flame1", model)->AddComponent<ParticleSystem>();
    auto* other = world->CreateObject("Other", model)->AddComponent<ParticleSystem>();
    booster->AssignEmitters(flame0, flame1);
    Press(B::Nitro);
    Frames(2);
    EXPECT_TRUE(flame0->IsPlaying());
    EXPECT_TRUE(flame1->IsPlaying());
    Release(B::Nitro);
    Frames(1);
    EXPECT_FALSE(flame0->IsPlaying());
    EXPECT_FALSE(flame1->IsPlaying());
    // Clearing with emitters it was not given keeps the booster's own.
    booster->ClearEmitters(other, flame1);
    Press(B::Nitro);
    Frames(2);
    EXPECT_TRUE(flame0->IsPlaying());
    EXPECT_FALSE(flame1->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
}

// Hosts in content: one under the player's driver hands over its flames, one on a computer
// driver's car (no booster above it) removes itself.
TEST_F(NitroTest, AHostWithoutABoosterAboveRemovesItself) {
    const std::string host = R"({ "name": "Model", "components": [ { "type": "NitroEmittersHost",
        "fields": { "_emitter0": { "ref": "Flame0#ParticleSystem" }, "_emitter1": { "ref": "Flame1#ParticleSystem" } } } ],
        "children": [ { "name": "Flame0", "components": [ { "type": "ParticleSystem" } ] },
                      { "name": "Flame1", "components": [ { "type": "ParticleSystem" } ] } ] })";
    GameObject* bot = world->CreateObject("ENEMY");
    GameObject* botModel = Spawn(host, bot);
    GameObject* playerModel = Spawn(host, &player->GetGameObject());
    Frames(2);
    EXPECT_EQ(bot->ChildCount(), 0u);
    ASSERT_EQ(playerModel->Parent(), &player->GetGameObject());
    (void)botModel;
    Press(B::Nitro);
    Frames(2);
    EXPECT_TRUE(playerModel->Find("Flame0")->GetComponent<ParticleSystem>()->IsPlaying());
    world->Destroy(playerModel);
    Frames(2);
    EXPECT_TRUE(booster->IsNitroEnabled()); // burning on without flames
}

TEST_F(NitroTest, PushesTheCarAlongItsOwnForward) {
    player->GetTransform().SetRotation(AngleAxis(90.0f, Vec3::Up)); // facing +x
    Frames(10);
    // The gas alone for half a second, then the gas with nitro for as long.
    Press(B::Gas);
    const Vector3 start = body->Velocity();
    Frames(30);
    const Vector3 byGas = body->Velocity() - start;
    Press(B::Nitro);
    Frames(30);
    const Vector3 byNitro = body->Velocity() - start - byGas;
    EXPECT_GT(byNitro.x, byGas.x + 1.0f);
    EXPECT_NEAR(byNitro.z, 0.0f, 0.5f);
}

// With the stick, a dry tank is not relit by the trickle of refill while the stick stays up:
// the stick has to come down first.
class JoystickNitroTest : public DriversTest {
protected:
    void SetUp() override { SetUpFight(InputModule::ControllerType::Joystick, true, true); }
};

TEST_F(JoystickNitroTest, ADryTankWaitsForTheStickToComeDown) {
    PushStick({0.0f, 1.0f});
    const int burning = FramesUntil([&] { return !booster->IsNitroEnabled(); }, 400);
    ASSERT_GT(burning, 170);
    int relit = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        relit += booster->IsNitroEnabled();
    }
    EXPECT_EQ(relit, 0);
    EXPECT_GT(booster->NitroValue(), 0.05f);
    PushStick({0.0f, 0.5f});
    Frames(1);
    PushStick({0.0f, 1.0f});
    Frames(1);
    EXPECT_TRUE(booster->IsNitroEnabled());
}

} // namespace
