// The autopilot drives the player's car through the button layout as fingers would: it
// aims at the nearest opponent ahead, uses nitro when lined up, and backs out when stuck.
#include "drivers/DriversTestKit.h"
#include "fight/Autopilot.h"
#include "platform/app/Random.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using B = ControlButtonID;

// Builds a fight with the button layout and a moving player's car, then adds the autopilot to the
// manager's object. Tests place opponents, run frames and read which buttons are held, so the
// autopilot is judged by its presses and not by its inner state.
class AutopilotTest : public DriversTest {
protected:
    void SetUp() override {
        Random::InitState(7);
        SetUpFight(InputModule::ControllerType::Buttons, true, false);
        // A standing car counts as stuck after a while, so tests start with it moving and set the
        // speed to 0 when they want the reversing.
        SetCarSpeed(10.0f);
        pilot = manager->GetGameObject().AddComponent<Autopilot>();
    }
    StandingDriver* Opponent(const std::string& name, const Vector3& at) {
        GameObject* o = world->CreateObject(name);
        o->GetTransform().SetPosition(at);
        return o->AddComponent<StandingDriver>();
    }
    bool Held(B b) const { return Buttons()->GetButton(b)->IsPressed(); }
    Autopilot* pilot = nullptr;
};

// The three flags are the buttons expected to be held. Gas and brake have no flag because the
// expectation is the same in each case: gas held, brake free.
struct AimCase {
    const char* name;
    Vector3 opponent;
    bool left, right, nitro;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class AutopilotAim : public AutopilotTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AutopilotAim, SteersAtTheTargetWithTheGasHeld) {
    const AimCase& c = GetParam();
    Opponent("ENEMY", c.opponent);
    Frames(2);
    EXPECT_TRUE(Held(B::Gas));
    EXPECT_EQ(Held(B::LeftSteer), c.left);
    EXPECT_EQ(Held(B::RightSteer), c.right);
    EXPECT_EQ(Held(B::Nitro), c.nitro);
    EXPECT_FALSE(Held(B::Brake));
    // All of it reached the car through the input module.
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    // Right is tested first, then left: ToTheLeft has right false and left true, so it expects -1,
    // while the straight cases fall through to 0.
    EXPECT_EQ(car->SteerTarget(), c.right ? 1.0f : c.left ? -1.0f : 0.0f);
}

// The three straight cases differ only in distance: nitro is expected at 20 but not at 3 or 60,
// which brackets its range from both sides. The last function turns each name into part of a test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AutopilotAim,
                         ::testing::Values(AimCase{"StraightAheadLightsNitro", {0, 0, 20}, false, false, true},
                                           AimCase{"TooCloseForNitro", {0, 0, 3}, false, false, false},
                                           AimCase{"TooFarForNitro", {0, 0, 60}, false, false, false},
                                           AimCase{"ToTheRight", {15, 0, 15}, false, true, false},
                                           AimCase{"ToTheLeft", {-15, 0, 15}, true, false, false},
                                           AimCase{"BehindTurnsRound", {5, 0, -20}, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one behind is about 5.4 from the origin and the one ahead about 22.4, so distance alone
// would pick the wrong one. Killing the one ahead shows that a target behind is still taken when
// nothing better is left.
TEST_F(AutopilotTest, PrefersTheNearestAheadOverANearerOneBehind) {
    StandingDriver* behind = Opponent("Behind", {-2, 0, -5});
    StandingDriver* ahead = Opponent("Ahead", {10, 0, 20});
    Frames(2);
    EXPECT_EQ(pilot->Target(), Ref<CarBehaviourScript>(ahead));
    ahead->Die();
    Frames(1);
    EXPECT_EQ(pilot->Target(), Ref<CarBehaviourScript>(behind));
}

TEST_F(AutopilotTest, BacksOutWhenStuckAndDrivesOnAfterwards) {
    Opponent("ENEMY", {10, 0, 20});
    Frames(2);
    ASSERT_TRUE(Held(B::RightSteer));
    SetCarSpeed(0.0f);
    // Seconds become frames at 60 a second; the cast drops any fraction, and the two extra frames
    // cover that.
    Frames(static_cast<int>(Autopilot::STUCK_TIME * 60) + 2);
    EXPECT_TRUE(pilot->IsReversing());
    EXPECT_TRUE(Held(B::Brake));
    EXPECT_FALSE(Held(B::Gas));
    EXPECT_TRUE(Held(B::LeftSteer)); // backing out turns the nose towards the target
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
    // Waits out the longest reverse allowed, so the check holds whatever length this one had.
    Frames(static_cast<int>(Autopilot::REVERSE_TIME_MAX * 60) + 2);
    EXPECT_FALSE(pilot->IsReversing());
    EXPECT_TRUE(Held(B::Gas));
    EXPECT_FALSE(Held(B::Brake));
}

TEST_F(AutopilotTest, LetsGoWhenThePlayerDiesAndDrivesAgainAfterRespawn) {
    Opponent("ENEMY", {0, 0, 20});
    Frames(2);
    // Makes sure the gas was down before the death, or finding it released afterwards would prove
    // nothing.
    ASSERT_TRUE(Held(B::Gas));
    KillPlayer();
    Frames(2);
    EXPECT_FALSE(Held(B::Gas));
    EXPECT_FALSE(Held(B::Nitro));
    RevivePlayer();
    Frames(2);
    EXPECT_TRUE(Held(B::Gas));
}

// Pressing and releasing buttons, the input module's commands and the nitro allocate nothing
// once the fight runs.
TEST_F(AutopilotTest, SteadyDrivingAllocatesNothing) {
    Opponent("Ahead", {0, 0, 30});
    Opponent("Right", {20, 0, 5});
    auto drive = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each 200 frames are 120 at speed 6 and 80 at 0, so a call with 400 goes through
            // driving and sticking twice.
            SetCarSpeed(i % 200 < 120 ? 6.0f : 0.0f); // drives, then sticks and backs out
            Frames(1);
        }
    };
    // A warm-up over the same pattern: whatever is allocated on first use happens here, before the
    // counting scope opens.
    drive(400);
    AllocationScope scope;
    drive(400);
    EXPECT_EQ(scope.Count(), 0u);
}

// The same seed gives the same presses frame by frame, in two fights built afresh.
TEST_F(AutopilotTest, SameSeedSameDriving) {
    auto run = [&] {
        // The old world goes before the new one is made, so the two never coexist. Pointers into
        // it are dead from here, which is why the pilot is fetched again below.
        world.reset();
        world = std::make_unique<World>();
        world->GetOrCreateSystem<InputSystem>();
        SetUpFight(InputModule::ControllerType::Buttons, true, false);
        pilot = manager->GetGameObject().AddComponent<Autopilot>();
        Opponent("ENEMY", {10, 0, 20});
        // Seeded after the fight is built, so draws made during the building cannot shift the
        // sequence the driving starts from.
        Random::InitState(11);
        std::string trace;
        for (int i = 0; i < 400; ++i) {
            SetCarSpeed(i % 150 < 100 ? 0.0f : 8.0f);
            Frames(1);
            // Adds five characters a frame in this button order, so 400 frames give 2000, and a
            // differing character's index divided by 5 is the frame where two runs part.
            for (B b : {B::Gas, B::Brake, B::LeftSteer, B::RightSteer, B::Nitro}) trace += Held(b) ? '1' : '0';
        }
        return trace;
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    EXPECT_NE(first.find("01"), std::string::npos); // it did brake at some point
}

} // namespace
