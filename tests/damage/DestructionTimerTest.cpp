// Debris timers: resting debris stops costing physics, fallen debris goes at once, the life
// time ends it, and Stop keeps it for good.
#include "damage/DestructionTimer.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class DebrisTest : public ::testing::Test {
protected:
    DestructionTimer* Debris(const Vector3& position, float lifeTime) {
        GameObject* o = scene.Box("Debris", position, {0.5f, 0.5f, 0.5f}, 2.0f);
        auto* timer = o->AddComponent<DestructionTimer>();
        timer->Activate(lifeTime);
        debris = o;
        return timer;
    }
    PhysicsScene scene;
    Ref<GameObject> debris;
};

TEST_F(DebrisTest, RestingNearTheFloorLosesBodyAndColliderThenGoesAtItsTime) {
    scene.Ground();
    DestructionTimer* timer = Debris({0.0f, 2.0f, 0.0f}, 4.0f);
    EXPECT_TRUE(timer->RigidbodyFound());
    scene.Step(100); // 2 s: fallen and at rest at 0.25 m
    ASSERT_TRUE(debris);
    EXPECT_FALSE(timer->RigidbodyFound());
    EXPECT_EQ(debris->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(debris->GetComponent<Collider>(), nullptr);
    const Vector3 rest = debris->GetTransform().Position();
    EXPECT_LT(rest.y, DestructionTimer::REST_HEIGHT);
    scene.Step(90); // 3.8 s
    ASSERT_TRUE(debris);
    EXPECT_EQ(debris->GetTransform().Position(), rest);
    scene.Step(15); // 4.1 s
    EXPECT_FALSE(debris);
}

TEST_F(DebrisTest, RestingHighUpKeepsItsBody) {
    scene.Ground();
    scene.StaticBox("Shelf", {0.0f, 1.5f, 0.0f}, {2.0f, 0.2f, 2.0f});
    DestructionTimer* timer = Debris({0.0f, 2.5f, 0.0f}, 10.0f);
    scene.Step(150);
    ASSERT_TRUE(debris);
    EXPECT_TRUE(timer->RigidbodyFound());
    EXPECT_NE(debris->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(DebrisTest, FallingOutOfTheArenaIsDestroyedAtOnce) {
    Debris({0.0f, 2.0f, 0.0f}, 100.0f); // no floor: it passes 0.5 m far too fast to settle
    scene.Step(70);                     // 1.4 s: about 7.6 m below the start
    ASSERT_TRUE(debris);
    EXPECT_TRUE(debris->GetComponent<DestructionTimer>()->RigidbodyFound());
    scene.Step(15); // 1.7 s: below -10
    EXPECT_FALSE(debris);
}

TEST_F(DebrisTest, StopKeepsTheDebrisForGood) {
    scene.Ground();
    DestructionTimer* timer = Debris({0.0f, 0.3f, 0.0f}, 0.5f);
    scene.Step(5);
    timer->Stop();
    scene.Step(100);
    ASSERT_TRUE(debris);
    EXPECT_EQ(debris->GetComponent<DestructionTimer>(), nullptr);
}

TEST_F(DebrisTest, ATimerWithoutABodyStillEndsTheObject) {
    GameObject* o = scene.world.CreateObject("Scrap");
    o->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    o->AddComponent<DestructionTimer>()->Activate(0.2f);
    Ref<GameObject> scrap(o);
    EXPECT_FALSE(o->GetComponent<DestructionTimer>()->RigidbodyFound());
    scene.Step(15);
    EXPECT_FALSE(scrap);
}

} // namespace
} // namespace Crashmoor::Testing
