/*
 * Checks rigid body motion against values worked out by hand: forces, impulses, gravity, drag,
 * resting contact, kinematic and teleporting moves, mass properties and explosions. Most tests
 * turn gravity off and step once, so that the body is at rest in a running simulation, then change
 * one thing and step again. Steps last 0.02 s, and that length goes into nearly every expected
 * number. Some effects show at once and others only after the next step, so the order of calls and
 * steps is part of what is tested.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

struct ForceCase {
    ForceMode mode;
    Vector3 push;
    Vector3 expectedVelocity; // after one step, for a 2 kg body starting at rest
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityByTheFormula) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* o = scene.Box("Box", {0, 5, 0}, Vec3::One, 2.0f);
    auto* body = o->GetComponent<Rigidbody>();
    body->SetAngularDrag(0.0f);
    scene.Step();
    body->AddForce(GetParam().push, GetParam().mode);
    scene.Step();
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(v.x, GetParam().expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, GetParam().expectedVelocity.z, 1e-4f);
    // Exact zero is expected because AddForce pushes through the centre of mass and so produces no
    // torque.
    EXPECT_EQ(body->AngularVelocity(), Vec3::Zero);
    // A Force lasts one step only.
    scene.Step();
    // A force still acting would add its change again, taking the first case from 1 to 2 m/s.
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedVelocity.x, 1e-4f);
}

// dv = F dt / m, a dt, I / m and dv itself (m = 2 kg, dt = 0.02 s).
INSTANTIATE_TEST_SUITE_P(PhysicsRigidbody, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {100, 0, 0}, {1.0f, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {100, 0, 0}, {2.0f, 0, 0}},
                                           ForceCase{ForceMode::Impulse, {100, 0, 0}, {50.0f, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {3, -2, 1}, {3.0f, -2.0f, 1.0f}}));

TEST(PhysicsRigidbody, ImpulseOffTheCentreSpinsByTheInertia) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* o = scene.Box("Box", {0, 5, 0}, {2, 2, 2}, 6.0f);
    auto* body = o->GetComponent<Rigidbody>();
    scene.Step();
    // A cube of side 2 and 6 kg: I = m (a^2 + a^2) / 12 = 4 about every axis.
    EXPECT_NEAR(body->InertiaTensor().x, 4.0f, 1e-3f);
    // The point is 1 m along x from the centre at (0, 5, 0). No step follows before the checks, so
    // an impulse has to change both velocities immediately.
    body->AddForceAtPosition({0, 0, 12}, {1, 5, 0}, ForceMode::Impulse);
    // r x J = (1, 0, 0) x (0, 0, 12) = (0, -12, 0); w = that / 4; v = J / m.
    EXPECT_NEAR(body->AngularVelocity().y, -3.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
}

TEST(PhysicsRigidbody, GravityAndDragFollowTheirSettings) {
    PhysicsScene scene;
    GameObject* falling = scene.Box("Falling", {0, 50, 0}, Vec3::One, 1.0f);
    GameObject* floating = scene.Box("Floating", {5, 50, 0}, Vec3::One, 1.0f);
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* dragged = scene.Box("Dragged", {10, 50, 0}, Vec3::One, 1.0f);
    auto* drag = dragged->GetComponent<Rigidbody>();
    drag->SetUseGravity(false);
    drag->SetDrag(5.0f);
    scene.Step();
    // Set after the first step, so drag acts on it for exactly ten steps: 10 * 0.9^10 is about
    // 3.49 m/s. The falling box has had gravity for all eleven, about -2.16 m/s.
    drag->SetVelocity({10, 0, 0});
    scene.Step(10);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.02f * 11, 1e-3f);
    EXPECT_EQ(floating->GetComponent<Rigidbody>()->Velocity(), Vec3::Zero);
    // v *= 1 - drag * dt each step.
    EXPECT_NEAR(drag->Velocity().x, 10.0f * std::pow(1.0f - 5.0f * 0.02f, 10.0f), 1e-3f);
}

TEST(PhysicsRigidbody, DroppedBoxSettlesWithoutJitter) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* box = scene.Box("Box", {0, 2, 0}, {1, 1, 1}, 50.0f);
    // Falling 1.5 m takes about 0.55 s, or 28 steps; the rest of the 150 is time to come to rest.
    scene.Step(150);
    const Vector3 settled = box->GetTransform().Position();
    EXPECT_NEAR(settled.y, 0.5f, 0.02f);
    EXPECT_NEAR(settled.x, 0.0f, 1e-3f);
    float worst = 0.0f;
    for (int i = 0; i < 100; ++i) {
        scene.Step();
        // Keeps the largest offset over 100 steps rather than the last one, so a box that shakes
        // and happens to end where it began still fails.
        worst = std::max(worst, glm::length(box->GetTransform().Position() - settled));
    }
    EXPECT_LT(worst, 1e-3f);
    EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->Velocity()), 0.01f);
}

TEST(PhysicsRigidbody, KinematicMoveTakesEffectAtTheNextStepAndPushes) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* pusher = scene.Box("Pusher", {0, 1, 0}, {1, 1, 1}, 10.0f);
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    // The facing sides are 0.2 m apart (0.5 and 0.7), so the pusher reaches the ball at its second
    // move.
    GameObject* ball = scene.Box("Ball", {1.2f, 1, 0}, {1, 1, 1}, 1.0f);
    scene.Step();

    kinematic->MovePosition({0.1f, 1, 0});
    EXPECT_EQ(pusher->GetTransform().Position(), Vector3(0, 1, 0)); // nothing until the step
    scene.Step();
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.1f, 1e-5f);
    // Starts at 2 because the first 0.1 m was made above. Each target is absolute, and 0.1 m per
    // 0.02 s step gives 5 m/s.
    for (int i = 2; i <= 20; ++i) {
        kinematic->MovePosition({0.1f * i, 1, 0});
        scene.Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.0f, 1e-4f);
    // The kinematic body moved at 5 m/s and shoved the ball ahead of it.
    EXPECT_GT(ball->GetTransform().Position().x, 2.9f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 4.0f);
}

TEST(PhysicsRigidbody, MovesOfADynamicBodyTeleportAtTheNextStep) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* box = scene.Box("Box", {0, 1, 0}, {1, 1, 1}, 10.0f);
    auto* body = box->GetComponent<Rigidbody>();
    scene.Step();
    body->SetVelocity({1, 0, 0});
    body->MovePosition({10, 1, 0});
    body->MoveRotation(AngleAxis(90, Vec3::Up));
    EXPECT_NEAR(body->Position().x, 0.0f, 1e-6f);
    scene.Step();
    // The jump comes first and the step then adds 1 m/s * 0.02 s. The velocity check below shows
    // that the 10 m jump itself is not turned into speed.
    EXPECT_NEAR(box->GetTransform().Position().x, 10.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(QuatAngle(box->GetTransform().Rotation(), AngleAxis(90, Vec3::Up)), 0.0f, 0.01f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST(PhysicsRigidbody, MovingTheTransformTeleportsAndKeepsVelocity) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* box = scene.Box("Box", {0, 1, 0}, {1, 1, 1}, 10.0f);
    auto* body = box->GetComponent<Rigidbody>();
    scene.Step();
    body->SetVelocity({0, 0, 2});
    box->GetTransform().SetPosition({-30, 4, 0});
    scene.Step();
    EXPECT_NEAR(box->GetTransform().Position().x, -30.0f, 1e-5f);
    // One step at 2 m/s, counted from the new position.
    EXPECT_NEAR(box->GetTransform().Position().z, 0.04f, 1e-5f);
    EXPECT_NEAR(body->Position().y, 4.0f, 1e-5f);
}

TEST(PhysicsRigidbody, CentreOfMassFollowsTheCollidersUnlessSet) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* o = scene.world.CreateObject("Body");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(10.0f);
    // Two cubes: a big one at the origin and one a quarter of its volume at x = 3.
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* side = scene.world.CreateObject("Side", o);
    side->GetTransform().SetLocalPosition({3, 0, 0});
    side->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    scene.Step();
    // Colliders weigh in by volume: the cube of 8 at x = 0 and the side box of 2 at x = 3 give 3 *
    // 2 / 10 = 0.6. This 10 is the total volume, which happens to equal the mass. The side box
    // belongs to a child object but still counts towards the parent's body.
    EXPECT_NEAR(body->CenterOfMass().x, 3.0f * 2.0f / 10.0f, 1e-4f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.6f, 1e-4f);

    body->SetCenterOfMass({0, -0.5f, 0});
    scene.Step();
    EXPECT_NEAR(body->CenterOfMass().y, -0.5f, 1e-6f);
    EXPECT_NEAR(body->WorldCenterOfMass().y, -0.5f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().Position().y, 0.0f, 1e-5f); // the object stays put

    // A spin about the new centre keeps that point still.
    body->SetAngularVelocity({0, 0, 1});
    // Ten steps at 1 rad/s turn the body by about 0.2 rad. Its origin, 0.5 m above the set centre,
    // swings round while the centre must stay where it is.
    scene.Step(10);
    EXPECT_NEAR(body->WorldCenterOfMass().y, -0.5f, 1e-4f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.0f, 1e-4f);
}

TEST(PhysicsRigidbody, InertiaIsRecomputedFromTheColliders) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* o = scene.Box("Body", {0, 0, 0}, {2, 2, 2}, 6.0f);
    auto* body = o->GetComponent<Rigidbody>();
    scene.Step();
    EXPECT_NEAR(body->InertiaTensor().y, 4.0f, 1e-3f);
    o->GetComponent<BoxCollider>()->SetSize({4, 2, 4});
    // The tensor is read only after the reset and a further step, once the new size can have been
    // taken into account.
    body->ResetInertiaTensor();
    scene.Step();
    // m (a^2 + b^2) / 12 about y for a 4 x 4 footprint.
    const Vector3 inertia = body->InertiaTensor();
    // 6 * (16 + 16) / 12 = 16 about the upright axis, against 6 * (4 + 16) / 12 = 10 about the
    // other two. Taking the largest avoids relying on which component holds which axis.
    EXPECT_NEAR(std::max({inertia.x, inertia.y, inertia.z}), 6.0f * 32.0f / 12.0f, 1e-2f);
}

struct ExplosionCase {
    float distance;
    float expectedSpeed; // after one step for a 1 kg body, force 100, radius 10
};

class ExplosionTest : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(ExplosionTest, PushFadesWithDistance) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* o = scene.Box("Debris", {GetParam().distance, 0, 0}, {0.2f, 0.2f, 0.2f}, 1.0f);
    auto* body = o->GetComponent<Rigidbody>();
    scene.Step();
    body->AddExplosionForce(100.0f, Vec3::Zero, 10.0f);
    scene.Step();
    // The speed is 2 * (1 - distance / 10), measured to the body's centre: 2.5 m gives 1.5. At 12
    // m the formula would turn negative and pull the body in, so the push has to stop at zero.
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
}

// Force 100 N for one step (dv = 2 m/s at the centre), fading linearly to nothing at 10 m.
INSTANTIATE_TEST_SUITE_P(PhysicsRigidbody, ExplosionTest,
                         ::testing::Values(ExplosionCase{2.5f, 1.5f}, ExplosionCase{5.0f, 1.0f},
                                           ExplosionCase{10.0f, 0.0f}, ExplosionCase{12.0f, 0.0f}));

} // namespace
} // namespace Crashmoor::Testing
