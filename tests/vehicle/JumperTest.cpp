// The jump booster: charging while still, discharging while moving, the full-charge rule,
// and where the jump pushes.
#include "drivers/DriversTestKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/Jumper.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class JumperTest : public DriversTest {
protected:
    // The jumper sits on the manager's own object and gets one frame before the state turns to
    // Game. If an ASSERT here fails, gtest skips the test body, which is why the tests use jumper
    // without a null check.
    void SetUp() override {
        manager = SpawnManager(true);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(SpawnPlayer(false));
        jumper = manager->GetGameObject().AddComponent<Jumper>();
        Frames(1);
        manager->ChangeGameState(GameState::Game);
    }
    Jumper* jumper = nullptr;
};

// Frames as long as the physics step, so that every frame sees the car's latest position.
TEST_F(JumperTest, ChargesInThreeStillSecondsAndMovingDrainsItThreeTimesFaster) {
    int frames = 0;
    // The cap of 400 frames (8 s) ends the loop if the charge never fills; the count then misses
    // 150 (3 s of 0.02 s frames) and the test fails instead of hanging.
    while (jumper->ChargeProgress() < 1.0f && frames < 400) {
        Frames(1, 0.02);
        ++frames;
    }
    EXPECT_NEAR(frames, 150, 1);
    // 5 m/s covers 0.1 m in a 0.02 s step, which counts as moving. The charge then drains in 50
    // frames, or 1 s, a third of the charging time.
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    frames = 0;
    while (jumper->ChargeProgress() > 0.0f && frames < 400) {
        Frames(1, 0.02);
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 2);
}

TEST_F(JumperTest, CrawlingStillCharges) {
    body->SetVelocity({1.0f, 0.0f, 0.0f}); // 0.02 m a step: well under the still limit
    // 60 frames are 1.2 s, so about 1.2 / 3 = 0.4 of the charge is due.
    Frames(60, 0.02);
    EXPECT_GT(jumper->ChargeProgress(), 0.35f);
}

TEST_F(JumperTest, JumpNeedsAFullCharge) {
    // Default frames need about 180 to fill the charge, so 178 stop near 0.989. The 3 frames
    // further down pass 180, and the exact comparison with 1.0 shows that the charge is capped
    // there.
    Frames(178);
    ASSERT_LT(jumper->ChargeProgress(), 1.0f);
    ASSERT_GT(jumper->ChargeProgress(), 0.98f);
    jumper->Jump();
    EXPECT_FALSE(jumper->IsJumping());
    Frames(3);
    ASSERT_EQ(jumper->ChargeProgress(), 1.0f);
    jumper->Jump();
    EXPECT_TRUE(jumper->IsJumping());
    // The jump lasts one second of physics steps and uses the charge up.
    const int steps = FramesUntil([&] { return !jumper->IsJumping(); }, 200);
    EXPECT_NEAR(steps, 60, 2);
    EXPECT_EQ(jumper->ChargeProgress(), 0.0f);
}

TEST_F(JumperTest, NoJumpOutsideTheFightOrWhileDead) {
    Frames(185);
    manager->ChangeGameState(GameState::Complete);
    // No frame runs after the state change, so the change itself has to empty the charge.
    EXPECT_EQ(jumper->ChargeProgress(), 0.0f);
    jumper->Jump();
    EXPECT_FALSE(jumper->IsJumping());
}

TEST_F(JumperTest, DeathEmptiesTheCharge) {
    Frames(185);
    jumper->Jump();
    ASSERT_TRUE(jumper->IsJumping());
    KillPlayer();
    EXPECT_FALSE(jumper->IsJumping());
    EXPECT_EQ(jumper->ChargeProgress(), 0.0f);
    Frames(60);
    EXPECT_EQ(jumper->ChargeProgress(), 0.0f); // no charging while dead
    RevivePlayer();
    Frames(60);
    EXPECT_GT(jumper->ChargeProgress(), 0.3f);
}

struct JumpCase {
    const char* name;
    bool straightUp;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpDirection : public JumperTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpDirection, FromTheEdgeInwardsAndUpOrStraightUp) {
    player->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    Frames(185);
    ASSERT_EQ(jumper->ChargeProgress(), 1.0f);
    if (GetParam().straightUp) {
        jumper->ForceJump();
    } else {
        jumper->Jump();
    }
    Frames(3);
    const Vector3 v = body->Velocity();
    EXPECT_GT(v.y, 0.0f);
    if (GetParam().straightUp) {
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    } else {
        EXPECT_LT(v.x, 0.0f);                                          // towards the centre
        // The ratio checks direction alone, whatever the jump's strength: from (30, 0, 0) to a
        // point at height h above the origin the way is (-30, h, 0), so x / y is -30 / h.
        EXPECT_NEAR(v.x / v.y, -30.0f / jumper->CenterPosition().y, 1e-3f); // aimed high above it
    }
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpDirection, ::testing::Values(JumpCase{"TowardsTheCentre", false}, JumpCase{"StraightUp", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumperTest, AJumpTurnsTheCarUprightKeepingItsHeading) {
    // The roll of 80 degrees is about the car's own forward axis, so it tips the car over but
    // leaves the heading at 30. ForceJump works here without waiting for a charge.
    player->GetTransform().SetRotation(AngleAxis(30.0f, Vec3::Up) * AngleAxis(80.0f, Vec3::Forward));
    jumper->ForceJump();
    Frames(40);
    EXPECT_NEAR(glm::dot(player->GetTransform().Up(), Vec3::Up), 1.0f, 1e-4f);
    const Vector3 forward = player->GetTransform().Forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * RAD_TO_DEG, 30.0f, 0.5f);
}

} // namespace
