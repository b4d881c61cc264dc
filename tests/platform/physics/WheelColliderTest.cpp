/*
 * Puts cars with wheel colliders into a simulated world and checks suspension, tyre grip, motor,
 * brakes, steering and ground detection against calculated values and bounds. The driving tests
 * share one path: lay the ground, place a car near its rest height, step until the springs settle,
 * set torque, angle or velocity, step again, then read the body and the wheels. A step is 0.02 s,
 * so 50 steps make one second. Torque and steering angle stay in force across steps, so they are
 * set once. Wheels 0 and 1 are the front pair, 2 and 3 the rear.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// With the car's wheels mounted 0.2 m below its origin, radius 0.4, suspension 0.3 and the
// target position 0.5, a resting car's origin is 0.2 + 0.15 + 0.4 above the ground.
constexpr float REST_HEIGHT = 0.75f;

// Both torques are written every time, so leaving out the brake argument also releases a brake set
// earlier.
void SetTorque(const CarParts& car, float motor, float brake = 0.0f) {
    for (WheelCollider* w : car.wheels) {
        w->SetMotorTorque(motor);
        w->SetBrakeTorque(brake);
    }
}

void Steer(const CarParts& car, float degrees) {
    car.wheels[0]->SetSteerAngle(degrees);
    car.wheels[1]->SetSteerAngle(degrees);
}

// Projects the velocity on the car's own forward axis: reversing gives a negative value and
// sideways sliding adds nothing.
float ForwardSpeed(const CarParts& car) { return glm::dot(car.rigidbody->Velocity(), car.body->GetTransform().Forward()); }

TEST(PhysicsWheels, DefaultsAreTheCarModelsStartingPoint) {
    const WheelCollider w;
    EXPECT_FLOAT_EQ(w.Radius(), 0.5f);
    EXPECT_FLOAT_EQ(w.WheelMass(), 20.0f);
    EXPECT_FLOAT_EQ(w.SuspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(w.TargetPosition(), 0.5f);
    EXPECT_FLOAT_EQ(w.Spring(), 35000.0f);
    EXPECT_FLOAT_EQ(w.Damper(), 4500.0f);
    const WheelFrictionCurve f = w.ForwardFriction(), s = w.SidewaysFriction();
    EXPECT_EQ(std::vector<float>({f.extremumSlip, f.extremumValue, f.asymptoteSlip, f.asymptoteValue, f.stiffness}),
              std::vector<float>({0.4f, 1.0f, 0.8f, 0.5f, 1.0f}));
    EXPECT_EQ(std::vector<float>({s.extremumSlip, s.extremumValue, s.asymptoteSlip, s.asymptoteValue, s.stiffness}),
              std::vector<float>({0.2f, 1.0f, 0.5f, 0.75f, 1.0f}));
}

struct GripCase {
    float slip;
    float grip;
};

class GripTest : public ::testing::TestWithParam<GripCase> {};

// The forward curve: full grip up to the extremum, falling linearly to the asymptote.
TEST_P(GripTest, FrictionCurveGivesGripForSlip) {
    const WheelFrictionCurve curve = WheelFrictionCurve::DefaultForward();
    EXPECT_NEAR(curve.Grip(GetParam().slip), GetParam().grip, 1e-5f);
    // Slip has a sign, but grip depends only on its size.
    EXPECT_NEAR(curve.Grip(-GetParam().slip), GetParam().grip, 1e-5f);
    WheelFrictionCurve stiffer = curve;
    stiffer.stiffness = 2.0f;
    EXPECT_NEAR(stiffer.Grip(GetParam().slip), 2.0f * GetParam().grip, 1e-5f);
}

// The default curve goes from grip 1.0 at slip 0.4 to 0.5 at slip 0.8. Slip 0.6 is halfway, hence
// 0.75, and slip 3.0 is past the asymptote, where grip stays at 0.5.
INSTANTIATE_TEST_SUITE_P(PhysicsWheels, GripTest,
                         ::testing::Values(GripCase{0.0f, 1.0f}, GripCase{0.4f, 1.0f}, GripCase{0.6f, 0.75f},
                                           GripCase{0.8f, 0.5f}, GripCase{3.0f, 0.5f}));

TEST(PhysicsWheels, CarRestsAtItsSuspensionHeight) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, 1.2f, 0}, 240.0f);
    scene.Step(200);
    EXPECT_NEAR(car.body->GetTransform().Position().y, REST_HEIGHT, 0.005f);
    EXPECT_NEAR(QuatAngle(car.body->GetTransform().Rotation(), QuatIdentity), 0.0f, 0.2f);
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->IsGrounded());
        // Half of the 0.3 m suspension distance, as the target position is 0.5. The wheel centre
        // checked below follows from it: 0.75 - 0.2 - 0.15 = 0.4, exactly one radius above the
        // ground.
        EXPECT_NEAR(w->SuspensionExtension(), 0.15f, 0.005f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->Name(), "Ground");
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // Each wheel carries a quarter of the weight.
        EXPECT_NEAR(hit.force, 60.0f * 9.81f, 10.0f);
        // Sprung mass is in kilograms, 240 / 4 = 60, while the hit's force is the matching weight
        // in newtons.
        EXPECT_NEAR(w->SprungMass(), 60.0f, 1e-3f);
        Vector3 centre;
        Quaternion rotation;
        w->GetWorldPose(centre, rotation);
        EXPECT_NEAR(centre.y, 0.4f, 0.006f);
    }
    EXPECT_LT(glm::length(car.rigidbody->Velocity()), 0.01f);
}

TEST(PhysicsWheels, SprungMassesBalanceAnOffCentreLoad) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, 1.0f, 0}, 200.0f);
    // With the axles 1.4 m either side of the origin, the front share is (1.4 + 0.7) / 2.8 = 0.75,
    // which is 150 of the 200 kg.
    car.rigidbody->SetCenterOfMass({0.0f, 0.0f, 0.7f}); // halfway to the front axle
    scene.Step(200);
    // Front wheels carry three quarters, and the car still sits level.
    EXPECT_NEAR(car.wheels[0]->SprungMass() + car.wheels[1]->SprungMass(), 150.0f, 0.5f);
    EXPECT_NEAR(car.wheels[2]->SprungMass() + car.wheels[3]->SprungMass(), 50.0f, 0.5f);
    EXPECT_NEAR(car.body->GetTransform().Forward().y, 0.0f, 0.003f);
    // Front wheels carry 75 kg each and rear wheels 25 kg, yet all must settle at the same
    // extension; otherwise the car would pitch forward.
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->SuspensionExtension(), 0.15f, 0.005f);
}

TEST(PhysicsWheels, MotorTorqueDrivesStraight) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, REST_HEIGHT, 0}, 200.0f);
    scene.Step(50);
    // 4 x 100 N m on 0.4 m wheels: 1000 N, within the tyres' grip, moving the body and
    // spinning up the wheels (I / r^2 = 10 kg each): about 4.1 m/s^2 after the wheels' drag.
    SetTorque(car, 100.0f);
    scene.Step(150); // 3 s
    // At about 4.07 m/s^2 for 3 s the speed is 12.2 m/s and the distance 0.5 * 12.2 * 3 = 18.3 m.
    const Vector3 p = car.body->GetTransform().Position();
    EXPECT_NEAR(ForwardSpeed(car), 12.2f, 0.6f);
    EXPECT_NEAR(p.z, 18.3f, 1.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(Heading(car.body->GetTransform()), 0.0f, 0.5f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        // Rolling without much slip: spin matches the ground speed.
        EXPECT_NEAR(w->AngularVelocity() * 0.4f, ForwardSpeed(car), 0.5f);
    }
}

TEST(PhysicsWheels, SteeringTurnsTheCar) {
    struct Case {
        float steer;
        float headingSign;
    };
    // Each direction gets a fresh scene, and multiplying by headingSign lets one lower bound serve
    // both turns.
    for (const Case c : {Case{20.0f, 1.0f}, Case{-20.0f, -1.0f}}) {
        PhysicsScene scene;
        scene.Ground();
        CarParts car = scene.Car("Car", {0, REST_HEIGHT, 0}, 200.0f);
        scene.Step(20);
        SetTorque(car, 250.0f);
        // The car needs speed before the wheels are turned, since steering only changes the
        // heading of a car that is rolling.
        scene.Step(60);
        Steer(car, c.steer);
        scene.Step(50);
        const float heading = Heading(car.body->GetTransform());
        EXPECT_GT(heading * c.headingSign, 20.0f) << "steer " << c.steer;
        EXPECT_GT(car.body->GetTransform().Position().x * c.headingSign, 0.5f) << "steer " << c.steer;
        EXPECT_GT(car.body->GetTransform().Up().y, 0.95f); // still on its wheels
    }
}

TEST(PhysicsWheels, BrakesStopTheCarAndHoldIt) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, REST_HEIGHT, 0}, 200.0f);
    scene.Step(20);
    car.rigidbody->SetVelocity({0, 0, 12});
    for (WheelCollider* w : car.wheels) w->SetBrakeTorque(2000.0f);
    // Sliding from 12 m/s at 0.5 g takes about 2.4 s, so these 4 s include the stop and some time
    // at rest.
    scene.Step(200);
    EXPECT_LT(glm::length(car.rigidbody->Velocity()), 0.05f);
    const float stoppedAt = car.body->GetTransform().Position().z;
    // Locked tyres slide with their asymptote grip (0.5 g): about v^2 / (2 * 0.5 g) = 14.7 m.
    EXPECT_GT(stoppedAt, 8.0f);
    EXPECT_LT(stoppedAt, 20.0f);
    // Two more seconds with the brakes still on show that the car does not creep.
    scene.Step(100);
    EXPECT_NEAR(car.body->GetTransform().Position().z, stoppedAt, 0.01f);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->AngularVelocity(), 0.0f, 0.05f);
}

TEST(PhysicsWheels, NegativeTorqueReverses) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, REST_HEIGHT, 0}, 200.0f);
    scene.Step(20);
    // Rear-wheel drive, as the game's cars.
    car.wheels[2]->SetMotorTorque(-300.0f);
    car.wheels[3]->SetMotorTorque(-300.0f);
    scene.Step(100);
    // The two wheels ask for 600 / 0.4 = 1500 N, more than the roughly 981 N of weight on the rear
    // axle, so the tyres may slip and only a minimum speed is checked.
    EXPECT_LT(ForwardSpeed(car), -3.0f);
    EXPECT_LT(car.body->GetTransform().Position().z, -2.0f);
    EXPECT_NEAR(Heading(car.body->GetTransform()), 0.0f, 1.0f);
    EXPECT_LT(car.wheels[2]->Rpm(), 0.0f);
}

TEST(PhysicsWheels, AirborneWheelsReportNoGround) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, 20.0f, 0}, 200.0f);
    scene.Step(5);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->IsGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        // With nothing underneath, the suspension hangs at its full 0.3 m.
        EXPECT_FLOAT_EQ(w->SuspensionExtension(), 0.3f);
    }
}

TEST(PhysicsWheels, LandingDoesNotBounceTheCarOff) {
    PhysicsScene scene;
    scene.Ground();
    CarParts car = scene.Car("Car", {0, 3.0f, 0}, 200.0f);
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 200; ++i) {
        scene.Step();
        const float y = car.body->GetTransform().Position().y;
        if (car.wheels[0]->IsGrounded()) landed = true;
        // Heights count only after wheel 0 first touches, or the 3 m start would be the maximum.
        // First touch is at about 0.2 + 0.3 + 0.4 = 0.9 m, so the 1.2 m limit leaves 0.3 m for a
        // rebound. The flag stays set if the wheel lifts off again, which is how a bounce gets
        // measured.
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_LT(highest, 1.2f);
    EXPECT_NEAR(car.body->GetTransform().Position().y, REST_HEIGHT, 0.01f);
}

TEST(PhysicsWheels, WheelRaysSeeOnlyTheLayersTheWheelCollidesWith) {
    PhysicsScene scene;
    const int terrain = Layers::NameToLayer("Terrain");
    const int car = Layers::NameToLayer("Car");
    scene.Ground();
    CarParts parts = scene.Car("Car", {0, 1.0f, 0}, 200.0f);
    scene.physics.LayerMatrix().SetIgnore(car, terrain, true);
    // 0.6 s of free fall is about 1.77 m, taking the origin from 1.0 to about -0.77, below the
    // -0.5 checked here.
    scene.Step(30);
    // The wheels and the body pass through the ground.
    EXPECT_FALSE(parts.wheels[0]->IsGrounded());
    EXPECT_LT(parts.body->GetTransform().Position().y, -0.5f);
}

TEST(PhysicsWheels, WheelsOnAnotherCarPushItDown) {
    PhysicsScene scene;
    scene.Ground();
    CarParts below = scene.Car("Below", {0, REST_HEIGHT, 0}, 200.0f);
    scene.Step(50);
    CarParts above = scene.Car("Above", {0, 2.2f, 0}, 200.0f);
    scene.Step(100);
    WheelHit hit;
    // Any collider under the wheel counts as its ground, here the body of the lower car.
    ASSERT_TRUE(above.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->Name(), "Below");
    // The lower car now carries both weights on its suspension.
    float load = 0.0f;
    // Summing over the four wheels makes the check independent of how the upper car's weight is
    // spread.
    for (WheelCollider* w : below.wheels) {
        ASSERT_TRUE(w->GetGroundHit(hit));
        load += hit.force;
    }
    EXPECT_NEAR(load, 400.0f * 9.81f, 120.0f);
}

} // namespace
} // namespace Crashmoor::Testing
