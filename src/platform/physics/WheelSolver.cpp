/*
 * Turns the wheels of one body into velocity changes: suspension first, then tyre friction, motor
 * and brake. Step copies the body's velocities into a BodyState, casts once per wheel to fill a
 * Contact, applies the suspensions, derives slips and grip limits from the result, iterates on
 * clamped impulses and writes the velocities back at the end. Impulses on a dynamic ground body go
 * to Bullet at once, so later velocity reads see them. Step takes each wheel's resting load from
 * the _sprungMass that ComputeSprungMasses leaves behind. Spin and its angle live on the wheel and
 * carry over between steps.
 */
#include "platform/physics/WheelSolver.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Crashmoor {
namespace {

constexpr float TWO_PI = 6.28318530718f;

// The body's velocities, worked on locally and written back once.
struct BodyState {
    btVector3 com;
    btVector3 v;
    btVector3 w;
    btScalar invMass;
    btMatrix3x3 invInertia;

    btVector3 PointVelocity(const btVector3& p) const { return v + w.cross(p - com); }
    // p is a world position, unlike Bullet's applyImpulse, which takes an offset from the centre
    // of mass.
    void Apply(const btVector3& impulse, const btVector3& p) {
        v += impulse * invMass;
        w += invInertia * (p - com).cross(impulse);
    }
    // Speed gained along n at p per unit of impulse along n, for a unit-length n. Dividing a speed
    // by it gives the impulse that cancels that speed: with 0.001 and no lever arm, 1 m/s takes
    // 1000 N s.
    btScalar InverseMassAlong(const btVector3& p, const btVector3& n) const {
        const btVector3 rn = (p - com).cross(n);
        return invMass + rn.dot(invInertia * rn);
    }
};

Vector3 NormalOr(const Vector3& hitNormal, const Vector3& fallback) {
    const Vector3 n = SafeNormalize(hitNormal);
    return n == Vec3::Zero ? fallback : n;
}

// No ground body counts as ground at rest.
btVector3 GroundVelocity(const btRigidBody* ground, const btVector3& p) {
    return ground ? ground->getVelocityInLocalPoint(p - ground->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Zero stands for infinite mass, which matches PushGround leaving static and kinematic bodies
// alone.
btScalar GroundInverseMass(const btRigidBody* ground, const btVector3& p, const btVector3& n) {
    if (!ground || ground->isStaticOrKinematicObject()) return 0;
    const btVector3 rn = (p - ground->getCenterOfMassPosition()).cross(n);
    return ground->getInvMass() + rn.dot(ground->getInvInertiaTensorWorld() * rn);
}

void PushGround(btRigidBody* ground, const btVector3& impulse, const btVector3& p) {
    if (!ground || ground->isStaticOrKinematicObject()) return;
    ground->applyImpulse(-impulse, p - ground->getCenterOfMassPosition());
}

// Per wheel, for one step.
struct Contact {
    // Set before the ground cast, so the motor and brake loops can use it for airborne wheels too.
    WheelCollider* wheel = nullptr;
    // While false, the vectors below hold no usable values; only wheel and inertia are filled in.
    bool grounded = false;
    btVector3 point;      // where tyre forces act
    btVector3 forward;    // rolling direction on the ground
    btVector3 side;       // to the wheel's right, on the ground
    btRigidBody* ground = nullptr;
    btVector3 suspension; // impulse of the suspension this step
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 rolling{0.0f, 0.0f, 1.0f}; // the wheel's heading, before projection on the ground
    float load = 0.0f;
    btScalar forwardK = 0; // inverse effective masses of tyre and body along those directions
    btScalar sideK = 0;
    btScalar maxForward = 0; // impulse limits for this step
    btScalar maxSide = 0;
    // Totals over all passes. The limits apply to these, not to a single pass, so a later pass can
    // take back what an earlier one gave.
    btScalar forwardImpulse = 0, sideImpulse = 0, brakeImpulse = 0; // accumulated
    float inertia = 1.0f; // of the wheel about its axle
};

} // namespace

// Solves for a, b and c with one 3x3 system. Example: 1200 kg, two wheels at z = 1 and two at z =
// -1.5, symmetric in x: the even share is 300, a = 12, c = 48, so the front wheels carry 360 each
// and the rear 240, and 2 * 360 * 1 equals 2 * 240 * 1.5.
void WheelSolver::ComputeSprungMasses(Rigidbody& body) {
    const auto& wheels = body._wheels;
    const size_t n = wheels.size();
    if (n == 0) return;
    const float mass = body._mass;
    // Wheel positions about the centre of mass, in the body object's horizontal plane.
    std::array<float, MAX_WHEELS> x{}, z{};
    const size_t count = std::min<size_t>(n, MAX_WHEELS);
    for (size_t i = 0; i < count; ++i) {
        Vector3 p;
        Quaternion q;
        PhysicsWorld::RelativePose(wheels[i]->GetTransform(), body.GetTransform(), wheels[i]->_center, p, q);
        x[i] = p.x - body._comPosition.x;
        z[i] = p.z - body._comPosition.z;
    }
    // Least-squares shares m_i = M/n + a + b x_i + c z_i with sum M and zero moments.
    std::array<float, MAX_WHEELS> share{};
    const float even = mass / static_cast<float>(count);
    glm::dmat3 normal(0.0);
    glm::dvec3 rhs(0.0);
    for (size_t i = 0; i < count; ++i) {
        const glm::dvec3 a(1.0, x[i], z[i]);
        normal += glm::outerProduct(a, a);
        rhs -= glm::dvec3(0.0, x[i], z[i]) * double(even);
    }
    glm::dvec3 lambda(0.0);
    // The matrix is singular when the wheels lie on one line, which includes having only one or
    // two of them.
    if (std::fabs(glm::determinant(normal)) > 1e-9) {
        lambda = glm::inverse(normal) * rhs;
    } else {
        // Wheels in a line: balance along the axis with the larger spread only.
        double sxx = 0, szz = 0;
        for (size_t i = 0; i < count; ++i) {
            sxx += double(x[i]) * x[i];
            szz += double(z[i]) * z[i];
        }
        const bool alongX = sxx >= szz;
        glm::dmat2 n2(0.0);
        glm::dvec2 r2(0.0);
        for (size_t i = 0; i < count; ++i) {
            const double c = alongX ? x[i] : z[i];
            n2 += glm::outerProduct(glm::dvec2(1.0, c), glm::dvec2(1.0, c));
            r2 -= glm::dvec2(0.0, c) * double(even);
        }
        // With a single wheel, or all at the same coordinate, this is singular too; lambda stays
        // zero and the shares stay even.
        if (std::fabs(glm::determinant(n2)) > 1e-9) {
            const glm::dvec2 l2 = glm::inverse(n2) * r2;
            lambda = alongX ? glm::dvec3(l2.x, l2.y, 0.0) : glm::dvec3(l2.x, 0.0, l2.y);
        }
    }
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // A share can come out negative when the centre of mass lies outside the wheels. It is cut
        // to zero, which lifts the total above the body's mass, so the loop below scales the
        // shares back.
        share[i] = std::max(0.0f, even + float(lambda.x + lambda.y * x[i] + lambda.z * z[i]));
        total += share[i];
    }
    for (size_t i = 0; i < n; ++i)
        wheels[i]->_sprungMass = (i < count && total > 0.0f) ? share[i] * (mass / total) : 0.0f;
}

// Spin and spin angle are left alone; only the contact is dropped and the suspension fully
// extended.
void WheelSolver::ClearContacts(Rigidbody& body) {
    for (WheelCollider* w : body._wheels) {
        w->_grounded = false;
        w->_extension = std::max(w->_suspensionDistance, 0.0f);
        w->_hit = WheelHit{};
    }
}

void WheelSolver::Step(Rigidbody& body, PhysicsWorld& world, float dt) {
    btRigidBody& rb = *body._body;
    const size_t count = std::min<size_t>(body._wheels.size(), MAX_WHEELS);
    if (count == 0 || dt <= 0.0f) return;

    BodyState state{rb.getCenterOfMassPosition(), rb.getLinearVelocity(), rb.getAngularVelocity(), rb.getInvMass(),
                    rb.getInvInertiaTensorWorld()};
    // The velocity before this step's gravity and forces measures the suspension's speed, so
    // a resting car sits exactly at its target position.
    const btVector3 restV = ToBullet(body._velocityBeforeForces);
    const btVector3 restW = ToBullet(body._angularVelocityBeforeForces);
    // Bullet's transform sits at the centre of mass. Undoing the centre of mass pose gives the
    // frame of the body object, in which the wheel poses are expressed.
    const btTransform objectFrame = rb.getWorldTransform() * ToBullet(body._comPosition, body._comRotation).inverse();
    const Quaternion objectRotation = RotationOf(objectFrame);
    const float gravity = glm::length(world.Gravity());
    const Vector3 down = gravity > 0.0f ? world.Gravity() / gravity : Vec3::Zero;

    std::array<Contact, MAX_WHEELS> contacts;
    for (size_t i = 0; i < count; ++i) {
        WheelCollider& wheel = *body._wheels[i];
        Contact& c = contacts[i];
        c.wheel = &wheel;
        const float radius = std::max(wheel._radius, 1e-3f);
        const float travel = std::max(wheel._suspensionDistance, 0.0f);
        // A solid disc, half m r squared: 20 kg at 0.35 m gives 1.225. The floor keeps the
        // divisions by inertia finite for a massless wheel.
        c.inertia = std::max(0.5f * wheel._mass * radius * radius, 1e-4f);

        Vector3 localPos;
        Quaternion localRot;
        PhysicsWorld::RelativePose(wheel.GetTransform(), body.GetTransform(), wheel._center, localPos, localRot);
        const Vector3 mount = PositionOf(objectFrame * btTransform(btQuaternion::getIdentity(), ToBullet(localPos)));
        const Quaternion rotation = objectRotation * localRot;
        const Vector3 up = rotation * Vec3::Up;
        const Quaternion steer = glm::angleAxis(wheel._steerAngle * DEG_TO_RAD, up);
        const Vector3 forward = steer * (rotation * Vec3::Forward);

        WheelGround ground;
        const uint32_t mask = world.LayerMatrix().MaskOf(wheel.GetGameObject().Layer());
        // The length reaches the bottom of the tyre at full extension. A miss leaves the contact
        // ungrounded, but the wheel still takes part in the motor and brake steps.
        if (!world.Queries().WheelCast(mount, -up, travel + radius, body, mask, ground)) {
            wheel._grounded = false;
            wheel._extension = travel;
            wheel._hit = WheelHit{};
            continue;
        }

        // Suspension.
        const float extension = std::clamp(ground.distance - radius, 0.0f, travel);
        const float compression = travel - extension;
        const btVector3 upB = ToBullet(up);
        const btVector3 contact = ToBullet(ground.point);
        const btVector3 restRelative = restV + restW.cross(contact - state.com) - GroundVelocity(ground.body, contact);
        // Positive while the mount moves towards the ground.
        const float compressionSpeed = -float(restRelative.dot(upB));
        const float sprung = std::max(wheel._sprungMass, 1e-3f);
        // The weight this wheel bears along its suspension axis: less on a slope, zero when upside
        // down or without gravity.
        const float carried = sprung * gravity * std::max(0.0f, glm::dot(up, -down));
        // Measured from the target position, so there it is zero and the carried weight alone
        // holds the car. With spring 35000, travel 0.3, target 0.5 and compression 0.18 it adds
        // 35000 * 0.03 = 1050 N; above the target it is negative.
        const float spring = wheel._spring * (compression - wheel._targetPosition * travel);
        // An implicit damper: it can at most stop the compression within the step.
        const float damper = wheel._damper * compressionSpeed / (1.0f + wheel._damper * dt / sprung);
        // The suspension can push but not pull, so a fast rebound gives no load and thereby no
        // grip.
        const float load = std::max(0.0f, carried + spring + damper);

        // Raising the point towards the centre of mass shortens the lever arm, so tyre forces roll
        // and pitch the body less.
        c.point = contact + upB * wheel._forceAppPointDistance;
        c.suspension = upB * (load * dt);
        c.normal = NormalOr(ground.normal, up);
        c.rolling = forward;
        c.ground = ground.body;
        c.load = load;
        c.grounded = true;

        wheel._grounded = true;
        wheel._extension = extension;
        wheel._hit.point = ground.point;
        wheel._hit.normal = c.normal;
        wheel._hit.force = load;
        wheel._hit.collider = ground.collider;
    }

    // All suspensions push at once, measured from the same state.
    for (size_t i = 0; i < count; ++i) {
        const Contact& c = contacts[i];
        if (!c.grounded) continue;
        state.Apply(c.suspension, c.point);
        PushGround(c.ground, c.suspension, c.point);
    }

    // Tyre frames, slips and grip limits, from the velocities after the suspensions.
    for (size_t i = 0; i < count; ++i) {
        Contact& c = contacts[i];
        if (!c.grounded) continue;
        WheelCollider& wheel = *c.wheel;
        const float radius = std::max(wheel._radius, 1e-3f);
        Vector3 rolling = SafeNormalize(ProjectOnPlane(c.rolling, c.normal));
        // A heading parallel to the normal has no projection; this gives some direction on the
        // ground instead.
        if (rolling == Vec3::Zero) rolling = SafeNormalize(glm::cross(Vec3::Right, c.normal));
        c.forward = ToBullet(rolling);
        c.side = ToBullet(glm::cross(c.normal, rolling));

        const btVector3 relative = state.PointVelocity(c.point) - GroundVelocity(c.ground, c.point);
        const float along = float(relative.dot(c.forward));
        const float across = float(relative.dot(c.side));
        // The floor keeps slips finite near standstill: at 0.2 m/s with a tyre surface speed of
        // 0.5, the slip is 0.3 / 1 = 0.3, not 1.5.
        const float reference = std::max(std::fabs(along), MIN_SLIP_SPEED);
        const float forwardSlip = (wheel._spin * radius - along) / reference;
        const float sidewaysSlip = std::atan2(across, reference);
        // Fixed for all passes, from the spin before this step's motor torque. On the default
        // forward curve, slip 0.6 grips 0.75, so a 3000 N load over 0.02 s allows 45 N s.
        c.maxForward = wheel._forwardFriction.Grip(forwardSlip) * c.load * dt;
        c.maxSide = wheel._sidewaysFriction.Grip(sidewaysSlip) * c.load * dt;
        // The wheel's own share: an impulse at the rim changes its surface speed as well. It
        // belongs to the forward direction only, since sliding sideways does not turn the wheel.
        const btScalar wheelK = radius * radius / c.inertia;
        c.forwardK = state.InverseMassAlong(c.point, c.forward) + GroundInverseMass(c.ground, c.point, c.forward) + wheelK;
        c.sideK = state.InverseMassAlong(c.point, c.side) + GroundInverseMass(c.ground, c.point, c.side);

        wheel._hit.forwardDir = rolling;
        wheel._hit.sidewaysDir = ToVector3(c.side);
        wheel._hit.forwardSlip = forwardSlip;
        wheel._hit.sidewaysSlip = sidewaysSlip;
    }

    // The motor drives every wheel's spin, on the ground or not.
    for (size_t i = 0; i < count; ++i) {
        WheelCollider& wheel = *contacts[i].wheel;
        wheel._spin += wheel._motorTorque * dt / contacts[i].inertia;
    }

    // Each wheel sees the velocities already changed by those before it, so repeated passes let
    // the wheels, and tyre against brake, settle on a common answer.
    for (int iteration = 0; iteration < ITERATIONS; ++iteration) {
        for (size_t i = 0; i < count; ++i) {
            Contact& c = contacts[i];
            WheelCollider& wheel = *c.wheel;
            if (c.grounded) {
                const float radius = std::max(wheel._radius, 1e-3f);
                // Sideways: stop the tyre sliding across the road.
                if (c.sideK > 0) {
                    const btScalar slide = (state.PointVelocity(c.point) - GroundVelocity(c.ground, c.point)).dot(c.side);
                    // With limit 40 and 30 already given, a wish for 20 more is clamped to a total
                    // of 40, so only 10 is applied.
                    const btScalar total = std::clamp(c.sideImpulse - slide / c.sideK, -c.maxSide, c.maxSide);
                    const btVector3 impulse = c.side * (total - c.sideImpulse);
                    c.sideImpulse = total;
                    state.Apply(impulse, c.point);
                    PushGround(c.ground, impulse, c.point);
                }
                // Rolling: the tyre's surface speed and the road's meet.
                if (c.forwardK > 0) {
                    const btScalar speed = (state.PointVelocity(c.point) - GroundVelocity(c.ground, c.point)).dot(c.forward);
                    const btScalar slip = wheel._spin * radius - speed;
                    const btScalar total = std::clamp(c.forwardImpulse + slip / c.forwardK, -c.maxForward, c.maxForward);
                    const btScalar delta = total - c.forwardImpulse;
                    c.forwardImpulse = total;
                    const btVector3 impulse = c.forward * delta;
                    state.Apply(impulse, c.point);
                    PushGround(c.ground, impulse, c.point);
                    // The reaction on the wheel: what drives the car forward slows the spin.
                    // Together with wheelK in forwardK, an unclamped impulse closes the slip in
                    // one go.
                    wheel._spin -= float(delta) * radius / c.inertia;
                }
            }
            // The brake holds the spin, up to its torque.
            const btScalar maxBrake = wheel._brakeTorque * dt;
            if (maxBrake > 0) {
                // Unclamped, the total brings the spin exactly to zero, so the brake cannot
                // reverse it. With 1000 N m over 0.02 s the limit is 20: spin 40 at inertia 1.225
                // would need 49, so it drops by 16.3 to 23.7.
                const btScalar total = std::clamp(c.brakeImpulse - btScalar(wheel._spin) * c.inertia, -maxBrake, maxBrake);
                wheel._spin += float(total - c.brakeImpulse) / c.inertia;
                c.brakeImpulse = total;
            }
        }
    }

    for (size_t i = 0; i < count; ++i) {
        WheelCollider& wheel = *contacts[i].wheel;
        // Cut at zero so that a high damping rate stops the wheel rather than turning it
        // backwards.
        const float keep = std::max(0.0f, 1.0f - wheel._wheelDampingRate * dt / contacts[i].inertia);
        wheel._spin = std::clamp(wheel._spin * keep, -MAX_SPIN, MAX_SPIN);
        // fmod keeps the sign, so a wheel rolling backwards has an angle between -TWO_PI and 0.
        wheel._spinAngle = std::fmod(wheel._spinAngle + wheel._spin * dt, TWO_PI);
    }
    for (size_t i = count; i < body._wheels.size(); ++i) body._wheels[i]->_grounded = false;

    // The body itself changes only here; until then the passes must read state, not rb.
    rb.setLinearVelocity(state.v);
    rb.setAngularVelocity(state.w);
}

} // namespace Crashmoor
