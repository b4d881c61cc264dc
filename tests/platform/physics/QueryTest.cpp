/*
 * Tests raycasts, sphere casts, overlaps and the layer collision matrix against scenes whose
 * distances can be worked out by hand. Most tests build a Row, which places a car, a wall and a
 * trigger along +z without gravity, and then query it with different masks and trigger settings.
 * The query functions are static and name no scene, so the scene has to be built before the first
 * call and stay alive until the last.
 */
#include "PhysicsScene.h"

#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// A row along +z: a car at z = 10, a wall at z = 20 (terrain), a trigger at z = 5.
struct Row {
    PhysicsScene scene;
    GameObject* car;
    GameObject* wall;
    GameObject* trigger;
    // The boxes are placed by their centres, so the faces met from z = 0 lie half a depth nearer:
    // zone 5 - 0.5 = 4.5, car 10 - 2 = 8, wall 20 - 0.5 = 19.5. The distances expected below come
    // from these.
    Row() {
        scene.physics.SetGravity(Vec3::Zero);
        car = scene.Box("Car", {0, 1, 10}, {2, 1, 4}, 200.0f);
        car->SetLayer(Layers::NameToLayer("Car"));
        wall = scene.StaticBox("Wall", {0, 1, 20}, {10, 4, 1});
        wall->SetLayer(Layers::NameToLayer("Terrain"));
        // The zone is given no layer of its own; the cases that mask "Default" rely on that.
        trigger = scene.StaticBox("Zone", {0, 1, 5}, {4, 4, 1});
        trigger->GetComponent<Collider>()->SetIsTrigger(true);
        scene.Step();
    }
};

struct MaskCase {
    std::vector<std::string_view> layers;
    QueryTriggerInteraction triggers;
    const char* expected; // name of the first object hit, "" for none
    float distance;
};

class RaycastMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RaycastMaskTest, RaysSeeOnlyTheLayersOfTheirMask) {
    Row row;
    uint32_t mask = 0;
    for (auto name : GetParam().layers) mask |= Layers::GetMask({name});
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 1, 0}, Vec3::Forward, hit, 100.0f, mask, GetParam().triggers);
    if (std::string(GetParam().expected).empty()) {
        EXPECT_FALSE(found);
        // With no hit expected there is no collider to look at, so the checks below must not run.
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->Name(), GetParam().expected);
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
    // The ray starts at z = 0 and runs along +z, so the distance and the z of the hit point are
    // the same number.
    EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

// The zone is the nearest object and the only one on "Default". With triggers ignored that layer
// gives no hit; with triggers included the zone at 4.5 hides the car at 8. The UseGlobal case
// expects the same result as Collide, so it depends on the global setting letting queries hit
// triggers.
INSTANTIATE_TEST_SUITE_P(
    PhysicsQueries, RaycastMaskTest,
    ::testing::Values(MaskCase{{"Car", "Terrain"}, QueryTriggerInteraction::Ignore, "Car", 8.0f},
                      MaskCase{{"Terrain"}, QueryTriggerInteraction::Ignore, "Wall", 19.5f},
                      MaskCase{{"Default"}, QueryTriggerInteraction::Ignore, "", 0.0f},
                      MaskCase{{"Default", "Car"}, QueryTriggerInteraction::Collide, "Zone", 4.5f},
                      MaskCase{{"Default", "Car"}, QueryTriggerInteraction::UseGlobal, "Zone", 4.5f},
                      MaskCase{{"CarPart"}, QueryTriggerInteraction::Collide, "", 0.0f}));

TEST(PhysicsQueries, HitsNameTheBodyAndRespectTheLength) {
    Row row;
    RaycastHit hit;
    // The direction has length 2 here, so callers need not pass a unit vector to get a hit.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit, 100.0f, Layers::GetMask({"Car"})));
    EXPECT_EQ(hit.rigidbody.Get(), row.car->GetComponent<Rigidbody>());
    // The car's near face is at 8 m, so 7.9 falls just short and 8.1 just reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vec3::Forward, 7.9f, Layers::GetMask({"Car"})));
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, Vec3::Forward, 8.1f, Layers::GetMask({"Car"})));
}

TEST(PhysicsQueries, ARayStartingInsideAColliderDoesNotSeeIt) {
    Row row;
    RaycastHit hit;
    // From the car's own centre forward, as a driver looks ahead: the wall, not the car.
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, Vec3::Forward, hit, 100.0f, Layers::GetMask({"Car", "Terrain"})));
    EXPECT_EQ(hit.collider->Name(), "Wall");
    // Wall face 19.5 minus start 10.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST(PhysicsQueries, SphereCastsObeyMasksAndSkipWhatTheyStartIn) {
    Row row;
    RaycastHit hit;
    // Down onto the car from above, as the respawn check does.
    ASSERT_TRUE(Physics::SphereCast({0.0f, 6.0f, 11.5f}, 1.0f, -Vec3::Up, hit, 10.0f, Layers::GetMask({"Car"})));
    EXPECT_EQ(hit.collider->Name(), "Car");
    // The distance is how far the centre travels: from y = 6 down to 2.5, one radius above the
    // roof.
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f); // the sphere's bottom meets the roof at y = 1.5
    EXPECT_NEAR(hit.point.y, 1.5f, 0.02f);
    EXPECT_FALSE(Physics::SphereCast({0.0f, 6.0f, 11.5f}, 1.0f, -Vec3::Up, hit, 10.0f, Layers::GetMask({"Terrain"})));
    // Passing beside the car by more than the radius.
    EXPECT_FALSE(Physics::SphereCast({3.5f, 6.0f, 10.0f}, 1.0f, -Vec3::Up, hit, 10.0f, Layers::GetMask({"Car"})));
    // The car's side is at x = 1, so a centre at 1.8 leaves a gap of 0.8, less than the radius,
    // and the sphere clips the roof's edge.
    EXPECT_TRUE(Physics::SphereCast({1.8f, 6.0f, 10.0f}, 1.0f, -Vec3::Up, hit, 10.0f, Layers::GetMask({"Car"})));
    // Starting inside the car.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 10}, 0.3f, Vec3::Up, hit, 5.0f, Layers::GetMask({"Car"})));
}

TEST(PhysicsQueries, OverlapsListWhatIsInsideByMask) {
    Row row;
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->Name());
        // Sorted so that the comparison does not depend on the order in which the query finds
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // From z = 16 the car's front is 4 m away, the wall's face 3.5 m.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 16}, 4.2f)), (std::vector<std::string>{"Car", "Wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 16}, 4.2f, Layers::GetMask({"Terrain"}))),
              (std::vector<std::string>{"Wall"}));
    // A radius of 3.8 lies between the wall's 3.5 and the car's 4; the 3.3 below reaches neither.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 16}, 3.8f)), (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 16}, 3.3f)), (std::vector<std::string>{}));
    // The second argument holds half extents: the box covers z = 5 to 9, touching the zone (4.5 to
    // 5.5) and the car (from 8). Read as full sizes it would span 6 to 8 and miss the zone.
    EXPECT_EQ(names(Physics::OverlapBox({0, 1, 7}, {1, 1, 2})), (std::vector<std::string>{"Car", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 1, 7}, {1, 1, 2}, QuatIdentity, Physics::ALL_LAYERS,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Car"}));
    std::vector<Collider*> reused;
    reused.reserve(8);
    // Unlike a ray, an overlap does report a collider that its centre lies inside.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 10}, 1.0f, reused), 1u);
    EXPECT_EQ(reused[0]->Name(), "Car");
}

TEST(PhysicsQueries, QueriesSeeCollidersAddedAndMovedSinceTheLastStep) {
    PhysicsScene scene;
    GameObject* post = scene.world.CreateObject("Post");
    post->GetTransform().SetPosition({0, 0, 5});
    post->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // There is no Step anywhere in this test, so the query itself has to pick up the new collider
    // and then its new position.
    post->GetTransform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST(PhysicsQueries, TheLayerMatrixIsReadBack) {
    PhysicsScene scene;
    const int car = Layers::NameToLayer("Car");
    const int part = Layers::NameToLayer("CarPart");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(car, part));
    Physics::IgnoreLayerCollision(car, part);
    // Set as (car, part) but read as (part, car): the matrix has to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(part, car));
    Physics::IgnoreLayerCollision(car, part, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(car, part));
}

} // namespace
} // namespace Crashmoor::Testing
