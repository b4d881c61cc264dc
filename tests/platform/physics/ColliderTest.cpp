/*
 * Builds small scenes and checks which body each collider belongs to while objects are created,
 * parented, detached, switched off and destroyed, then how shape, scale and the trigger flag act
 * on the simulation. Raycasts show what the physics world contains, while Colliders() and
 * AttachedRigidbody() show the link from both ends. A new or reparented collider is given a Step()
 * before its body is checked; enabling, deactivating and immediate destruction must show in the
 * very next query. One step is 0.02 s, so 50 steps make a second.
 */
#include "PhysicsScene.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// A body at the origin with colliders on itself and on two children, added in some order.
enum class Order { BodyFirst, CollidersFirst, ChildAddedLater };

class CompoundTest : public ::testing::TestWithParam<Order> {};

TEST_P(CompoundTest, EveryColliderJoinsTheBodyWhateverTheOrder) {
    PhysicsScene scene;
    // Without gravity the body stays at the origin, so the ray heights below can be given exactly.
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* root = scene.world.CreateObject("Root");
    GameObject* left = scene.world.CreateObject("Left", root);
    left->GetTransform().SetLocalPosition({-3, 0, 0});
    GameObject* right = scene.world.CreateObject("Right", root);
    right->GetTransform().SetLocalPosition({3, 0, 0});

    Rigidbody* body = nullptr;
    if (GetParam() == Order::BodyFirst) body = root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>();
    left->AddComponent<SphereCollider>();
    if (GetParam() != Order::ChildAddedLater) right->AddComponent<BoxCollider>();
    // Reached without a body only when BodyFirst was not asked for. ChildAddedLater therefore has
    // its body before the right-hand collider arrives, and also one step behind it, so that
    // collider must join a body that is already being simulated.
    if (!body) body = root->AddComponent<Rigidbody>();
    scene.Step();
    if (GetParam() == Order::ChildAddedLater) {
        right->AddComponent<BoxCollider>();
        scene.Step();
    }

    ASSERT_EQ(body->Colliders().size(), 3u);
    for (GameObject* o : {root, left, right}) {
        RaycastHit hit;
        const Vector3 target = o->GetTransform().Position();
        ASSERT_TRUE(Physics::Raycast(target + Vector3(0, 10, 0), -Vec3::Up, hit)) << o->Name();
        EXPECT_EQ(hit.collider->Name(), o->Name());
        EXPECT_EQ(hit.rigidbody.Get(), body);
        EXPECT_EQ(o->GetComponent<Collider>()->AttachedRigidbody(), body);
        // Box and sphere have their default size here, which reaches 0.5 above the centre in both
        // cases, so one expected height serves all three objects.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    }
    // The three move as one.
    body->SetVelocity({0, 1, 0});
    // 50 steps of 0.02 s at 1 m/s lift the body by 1 m, and with it the top of the right-hand box
    // from 0.5 to 1.5.
    scene.Step(50);
    EXPECT_NEAR(right->GetTransform().Position().y, 1.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, -Vec3::Up, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsColliders, CompoundTest,
                         ::testing::Values(Order::BodyFirst, Order::CollidersFirst, Order::ChildAddedLater));

TEST(PhysicsColliders, ColliderWithoutBodyIsStaticAndCanMove) {
    PhysicsScene scene;
    GameObject* shelf = scene.StaticBox("Shelf", {0, 0, 0}, {4, 0.5f, 4});
    GameObject* box = scene.Box("Box", {0, 2, 0}, {1, 1, 1}, 5.0f);
    scene.Step(100);
    // Half the shelf's thickness plus half the box: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.75f, 0.02f);
    EXPECT_EQ(shelf->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    // Moving a static collider by its transform moves it in physics too.
    shelf->GetTransform().SetPosition({0, -10, 0});
    scene.Step(5);
    // Five steps of free fall make only about 0.06 m, from 0.75 to about 0.69. The limit of 0.7
    // thus needs the resting box to start falling at once when its support goes.
    EXPECT_LT(box->GetTransform().Position().y, 0.7f);
}

TEST(PhysicsColliders, DisablingAColliderTakesItOutUntilEnabled) {
    PhysicsScene scene;
    GameObject* floor = scene.StaticBox("Floor", {0, 0, 0}, {4, 0.5f, 4});
    auto* collider = floor->GetComponent<Collider>();
    collider->SetEnabled(false);
    // There is no Step() between the switch and the ray: a disabled collider has to be out of
    // queries immediately, not after the next step. The same holds for enabling it and for
    // deactivating the whole object.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, -Vec3::Up));
    collider->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, -Vec3::Up));
    floor->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, -Vec3::Up));
}

TEST(PhysicsColliders, DetachedPartBecomesABodyOfItsOwn) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* car = scene.Box("Car", {0, 5, 0}, {2, 1, 4}, 200.0f);
    GameObject* door = scene.world.CreateObject("Door", car);
    door->GetTransform().SetLocalPosition({1.2f, 0, 0});
    // The door spans x = 1.1 to 1.3 and the car ends at x = 1.0. The gap keeps the two from
    // pushing each other apart once they are separate bodies.
    door->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 2});
    auto* carBody = car->GetComponent<Rigidbody>();
    scene.Step();
    ASSERT_EQ(carBody->Colliders().size(), 2u);

    // The part comes off, keeps its place in the world and gets a body.
    door->SetParent(nullptr, true);
    auto* doorBody = door->AddComponent<Rigidbody>();
    doorBody->SetMass(10.0f);
    scene.Step();
    EXPECT_EQ(carBody->Colliders().size(), 1u);
    EXPECT_EQ(door->GetComponent<Collider>()->AttachedRigidbody(), doorBody);
    // Only the door's body gets the force, centred on the car, so the door has to move outwards
    // from x = 1.2. The car staying at 0 shows that the two bodies are no longer linked.
    doorBody->AddExplosionForce(10.0f * 500.0f, car->GetTransform().Position(), 25.0f, 0.0f, ForceMode::Force);
    scene.Step(10);
    EXPECT_GT(door->GetTransform().Position().x, 1.3f);
    EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 1e-5f);
}

TEST(PhysicsColliders, AReparentedColliderMovesToItsNewBody) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* a = scene.Box("A", {0, 0, 0}, {1, 1, 1}, 10.0f);
    GameObject* b = scene.Box("B", {10, 0, 0}, {1, 1, 1}, 10.0f);
    GameObject* part = scene.world.CreateObject("Part", a);
    part->GetTransform().SetLocalPosition({0, 2, 0});
    part->AddComponent<BoxCollider>();
    scene.Step();
    ASSERT_EQ(a->GetComponent<Rigidbody>()->Colliders().size(), 2u);
    // With false the local position is kept and the part jumps along with its new parent: (0, 2,
    // 0) under B is (10, 2, 0) in the world.
    part->SetParent(b, false);
    scene.Step();
    EXPECT_EQ(a->GetComponent<Rigidbody>()->Colliders().size(), 1u);
    EXPECT_EQ(b->GetComponent<Rigidbody>()->Colliders().size(), 2u);
    EXPECT_EQ(part->GetComponent<Collider>()->AttachedRigidbody(), b->GetComponent<Rigidbody>());
    EXPECT_TRUE(Physics::Raycast({10, 10, 0}, -Vec3::Up));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, -Vec3::Up, 7.0f));
}

TEST(PhysicsColliders, ADestroyedColliderLeavesItsBodyAtOnce) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* car = scene.Box("Car", {0, 0, 0}, {2, 1, 4}, 200.0f);
    GameObject* part = scene.world.CreateObject("Part", car);
    part->GetTransform().SetLocalPosition({0, 2, 0});
    part->AddComponent<BoxCollider>();
    scene.Step();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, -Vec3::Up));
    scene.world.DestroyImmediate(part);
    RaycastHit hit;
    // The ray is cast before any step, so the part must already be gone from the physics world;
    // the ray then goes on to the car beneath it. A collider left behind here would point to a
    // destroyed object.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, -Vec3::Up, hit));
    EXPECT_EQ(hit.collider->Name(), "Car");
    scene.Step();
    EXPECT_EQ(car->GetComponent<Rigidbody>()->Colliders().size(), 1u);
}

TEST(PhysicsColliders, BodiesRestOnStaticTriangleMeshesAndConvexMeshesFall) {
    PhysicsScene scene;
    // A 20 x 20 m floor of two triangles at height 1.
    GameObject* floor = scene.world.CreateObject("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // The indices are taken in threes. Both triangles share the diagonal from corner 0 to corner
    // 2.
    mesh->SetMesh(PhysicsMesh{{{-10, 1, -10}, {10, 1, -10}, {10, 1, 10}, {-10, 1, 10}}, {0, 1, 2, 0, 2, 3}});
    // A convex wedge body.
    GameObject* wedge = scene.world.CreateObject("Wedge");
    wedge->GetTransform().SetPosition({0, 4, 0});
    wedge->AddComponent<Rigidbody>()->SetMass(20.0f);
    auto* hull = wedge->AddComponent<MeshCollider>();
    // Only points are given, with no triangles. The base lies at local height 0, so a wedge
    // resting on the floor has its own position at the floor's height, 1.
    hull->SetMesh(PhysicsMesh{{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}}, {}});
    scene.Step(150);
    EXPECT_NEAR(wedge->GetTransform().Position().y, 1.0f, 0.05f);
    RaycastHit hit;
    // At x = z = 5 the ray passes well clear of the wedge and comes down exactly on the diagonal
    // shared by the two triangles, where a gap between them would show.
    ASSERT_TRUE(Physics::Raycast({5, 5, 5}, -Vec3::Up, hit));
    EXPECT_EQ(hit.collider.Get(), mesh);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

// The extents are half sizes, measured along the world axes from the centre of the bounds.
struct BoundsCase {
    const char* shape;
    Vector3 scale;
    Vector3 expectedExtents;
};

class BoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, WorldBoundsFollowShapeAndScale) {
    PhysicsScene scene;
    GameObject* o = scene.world.CreateObject("Shape");
    o->GetTransform().SetPosition({1, 2, 3});
    o->GetTransform().SetLocalScale(GetParam().scale);
    const std::string shape = GetParam().shape;
    if (shape == "box") {
        o->AddComponent<BoxCollider>()->SetSize({2, 4, 6});
    } else if (shape == "sphere") {
        o->AddComponent<SphereCollider>()->SetRadius(1.5f);
    } else {
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(3.0f);
        // Direction 2 lays the capsule along z. The height includes the round ends, so it reaches
        // 3 / 2 = 1.5 along z and its radius, 0.5, along x and y.
        capsule->SetDirection(2);
    }
    scene.Step();
    const Bounds b = o->GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.center.z, 3.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], GetParam().expectedExtents[i], 1e-3f) << shape << i;
}

// A box scales per axis: size (2, 4, 6) times (2, 1, 0.5), halved, is (2, 2, 1.5). A sphere has to
// stay round, so it takes the largest factor: radius 1.5 with scale (1, 2, 1) gives 1.5 * 2 = 3 on
// every axis.
INSTANTIATE_TEST_SUITE_P(PhysicsColliders, BoundsTest,
                         ::testing::Values(BoundsCase{"box", {1, 1, 1}, {1, 2, 3}}, BoundsCase{"box", {2, 1, 0.5f}, {2, 2, 1.5f}},
                                           BoundsCase{"sphere", {1, 1, 1}, {1.5f, 1.5f, 1.5f}},
                                           BoundsCase{"sphere", {1, 2, 1}, {3, 3, 3}},
                                           BoundsCase{"capsule", {1, 1, 1}, {0.5f, 0.5f, 1.5f}}));

TEST(PhysicsColliders, TriggerFlagAndSizeChangesTakeEffect) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* box = scene.Box("Box", {0, 3, 0}, {1, 1, 1}, 5.0f);
    GameObject* pad = scene.StaticBox("Pad", {0, 1, 0}, {2, 0.2f, 2});
    auto* padCollider = pad->GetComponent<BoxCollider>();
    padCollider->SetIsTrigger(true);
    scene.Step(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f); // fell through the trigger
    padCollider->SetIsTrigger(false);
    padCollider->SetSize({2, 0.2f, 2});
    box->GetTransform().SetPosition({0, 3, 0});
    scene.Step(100);
    // Pad centre, half its thickness and half the box: 1 + 0.1 + 0.5 = 1.6. With the pad still a
    // trigger the box would end at 0.5 again.
    EXPECT_NEAR(box->GetTransform().Position().y, 1.6f, 0.02f); // now it stands on the pad
}

} // namespace
} // namespace Crashmoor::Testing
