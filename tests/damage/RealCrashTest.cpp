// Real crashes of the game's own car models on the physics: a nose into a standing car's
// flank at right angles is a T-bone credited to the striker.
#include "damage/FightKit.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class RealCrashTest : public FightTest {
protected:
    // Records every report a car raises.
    struct Journal {
        std::vector<RuckleCollisionType> kinds;
        std::vector<HitZone> otherZones;
        std::vector<float> damages;
        Subscription token;
    };
    void Watch(CarController& car, Journal& j) {
        j.token = car.OnHitEvent.Subscribe([&j](CarCollision& c) {
            if (!c.Details) return;
            j.kinds.push_back(c.GetRuckleCollisionType());
            j.otherZones.push_back(c.Details->OtherHitZone);
            j.damages.push_back(c.GetDamage());
        });
    }
    void Settle() { Frames(60); } // the cars drop onto their wheels and come to rest
};

TEST_F(RealCrashTest, NoseIntoAStandingFlankAtTwentyIsATBoneForTheStriker) {
    CarController* striker = AddModelCar(Bot(0), CarType::Kafer, {-8.0f, 0.6f, 0.0f}, 90.0f);
    CarController* target = AddModelCar(Bot(1), CarType::Kafer, {0.0f, 0.6f, 0.0f});
    StartFight();
    Settle();
    Journal targets;
    Watch(*target, targets);
    striker->Rigidbody()->SetVelocity({20.0f, 0.0f, 0.0f});
    Frames(30);
    ASSERT_FALSE(targets.kinds.empty()) << "the cars never met";
    EXPECT_EQ(targets.kinds[0], RuckleCollisionType::TBone);
    EXPECT_EQ(targets.otherZones[0], HitZone::Front);
    EXPECT_GT(Table()->FindParticipant(0)->Score, 0);
    EXPECT_EQ(Table()->FindParticipant(1)->Score, 0);
}

} // namespace
} // namespace Crashmoor::Testing
