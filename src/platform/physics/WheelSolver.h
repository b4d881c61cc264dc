#pragma once
// WheelSolver: the suspension and tyre physics of the wheels of one body, run by the
// physics world before each Bullet step. Internal to the physics layer.
//
// For each wheel: one ray from the top of the suspension; the suspension force as an
// impulse on the body (and the opposite on a dynamic ground body); then a few passes of
// sequential impulses that make each tyre hold the road sideways and roll with its wheel's
// spin, each clamped to what the friction curve allows for the wheel's load and slip, while
// the motor drives the spin and the brake holds it. Working on the body's velocities before
// Bullet steps means the car, its wheels and its contacts move as one in that step.
// Allocates nothing.

namespace Crashmoor {

class PhysicsWorld;
class Rigidbody;

class WheelSolver {
public:
    static constexpr int ITERATIONS = 4;
    static constexpr int MAX_WHEELS = 16;          // per body; more are left in the air
    static constexpr float MIN_SLIP_SPEED = 1.0f;  // m/s below which slips are measured against it
    static constexpr float MAX_SPIN = 250.0f;      // rad/s

    // Shares the body's mass among its wheels so that it rests level with every suspension at
    // its target position (the least uneven shares that balance the centre of mass).
    static void ComputeSprungMasses(Rigidbody& body);
    // One physics step of the body's wheels; the body must be dynamic and in the world.
    static void Step(Rigidbody& body, PhysicsWorld& world, float dt);
    // Marks the body's wheels as airborne (a kinematic body, or one out of the world).
    static void ClearContacts(Rigidbody& body);
};

} // namespace Crashmoor
