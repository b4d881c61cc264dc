#pragma once
// WheelCollider: a car wheel simulated by a ray from its body, with a spring-and-damper
// suspension and slip-based tyre grip.
//
// The wheel hangs from the nearest Rigidbody on its object or an ancestor. Its object's
// position (plus Center) is the top of the suspension, where the wheel's centre sits when the
// suspension is fully compressed; the suspension travels SuspensionDistance metres down the
// object's -up axis. The ray never sees the wheel's own body or triggers, and sees only the
// layers the wheel's layer collides with. Each physics step, before the body moves, the wheel
// pushes the body up with the suspension force (spring * compression beyond the target
// position + damper * compression speed, plus the share of the body's weight it carries, so
// the car rests with its suspensions at TargetPosition) and grips the ground along its rolling
// and sideways directions, within its friction curves times that force. The motor drives
// the wheel's spin, the brake holds it; the tyre couples the spin to the ground. Ground bodies
// get the opposite push.
//
// Units: metres, kilograms, newtons, newton-metres; SteerAngle in degrees about the wheel's
// up axis (positive turns right); TargetPosition is 0 (fully extended) to 1 (fully
// compressed). Anti-roll belongs to the car: it reads GetGroundHit and pushes the body.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace Crashmoor {

template <class T>
class Fields;
class PhysicsWorld;
class Rigidbody;

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    float Radius() const { return _radius; }
    void SetRadius(float metres) { _radius = metres; }
    float WheelMass() const { return _mass; }
    void SetWheelMass(float kilograms) { _mass = kilograms; }
    float SuspensionDistance() const { return _suspensionDistance; }
    void SetSuspensionDistance(float metres) { _suspensionDistance = metres; }
    float Spring() const { return _spring; }
    void SetSpring(float newtonsPerMetre) { _spring = newtonsPerMetre; }
    float Damper() const { return _damper; }
    void SetDamper(float newtonSecondsPerMetre) { _damper = newtonSecondsPerMetre; }
    float TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(float fraction) { _targetPosition = fraction; }
    // Height above the tyre's contact point (along the suspension) where its forces act;
    // raising it reduces the body roll the tyre forces cause.
    float ForceAppPointDistance() const { return _forceAppPointDistance; }
    void SetForceAppPointDistance(float metres) { _forceAppPointDistance = metres; }
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& local) { _center = local; }
    const WheelFrictionCurve& ForwardFriction() const { return _forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
    const WheelFrictionCurve& SidewaysFriction() const { return _sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }
    // Torque (N m) slowing the free spin of the wheel per radian per second.
    float WheelDampingRate() const { return _wheelDampingRate; }
    void SetWheelDampingRate(float rate) { _wheelDampingRate = rate; }

    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float newtonMetres) { _motorTorque = newtonMetres; }
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float newtonMetres) { _brakeTorque = newtonMetres < 0.0f ? 0.0f : newtonMetres; }
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }

    // Ground contact during the last physics step.
    bool IsGrounded() const { return _grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: its centre and its rotation (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Spin of the wheel: radians per second, degrees per second and revolutions per minute.
    float AngularVelocity() const { return _spin; }
    float RotationSpeed() const { return _spin * RAD_TO_DEG; }
    float Rpm() const { return _spin * (60.0f / (2.0f * 3.14159265358979f)); }
    // How far the wheel hangs below the top of the suspension (0 .. SuspensionDistance).
    float SuspensionExtension() const { return _extension; }
    // The part of the body's mass this wheel carries at rest (kg).
    float SprungMass() const { return _sprungMass; }
    Rigidbody* AttachedRigidbody() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<WheelCollider>& f);

private:
    friend class PhysicsWorld;
    friend class WheelSolver;
    friend class Rigidbody;

    // Authored.
    float _radius = 0.5f;
    float _mass = 20.0f;
    float _suspensionDistance = 0.3f;
    float _spring = 35000.0f;
    float _damper = 4500.0f;
    float _targetPosition = 0.5f;
    float _forceAppPointDistance = 0.0f;
    Vector3 _center{0.0f};
    WheelFrictionCurve _forwardFriction = WheelFrictionCurve::DefaultForward();
    WheelFrictionCurve _sidewaysFriction = WheelFrictionCurve::DefaultSideways();
    float _wheelDampingRate = 0.25f;

    // Driven by the car.
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;

    // Runtime.
    PhysicsWorld* _physics = nullptr;
    Rigidbody* _body = nullptr;
    bool _pendingAttach = false;
    bool _grounded = false;
    WheelHit _hit;
    float _spin = 0.0f;        // rad/s, positive rolling forward
    float _spinAngle = 0.0f;   // rad, for the visible wheel
    float _extension = 0.3f;   // m below the top of the suspension
    float _sprungMass = 0.0f;
};

} // namespace Crashmoor
