#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// The body's shape is the compound of the colliders on its object and on children that have
// no nearer body. Each physics step the world pushes the body (forces, wheels, contacts) and
// then writes its pose back to the object's transform: the object reads its pose from
// physics, not the other way round. Moving the transform from game code teleports the body
// (velocities kept); MovePosition/MoveRotation do the same at the next step, and for a
// kinematic body they are a real move that pushes what it meets.
//
// Units: kilograms, metres, seconds; angular velocity in radians per second. Drag removes
// that fraction of the velocity per second (v *= 1 - drag * dt each step). The centre of mass
// and the inertia tensor follow the colliders (uniform density) unless the centre is set; the
// tensor is recomputed whenever the colliders or the mass change and on ResetInertiaTensor.
// Spin is capped at MaxAngularVelocity. A body that is not in a physics world (disabled or
// inactive) keeps its velocities and ignores forces.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsOwner.h"

#include <memory>
#include <optional>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace Crashmoor {

template <class T>
class Fields;
class Collider;
class PhysicsWorld;
class WheelCollider;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float kilograms);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Sweeps fast bodies between steps so they cannot pass through thin walls (on by default).
    bool ContinuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool on) { _continuousCollision = on; }
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // Velocity of the body's material at a world point (linear plus spin).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Centre of mass in the object's local space; setting it stops it following the colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Principal moments (kg m^2) and the rotation of the principal axes in the object's frame.
    Vector3 InertiaTensor() const;
    Quaternion InertiaTensorRotation() const;
    void ResetInertiaTensor();

    // The pose of the object according to physics (equal to the transform after each step).
    Vector3 Position() const;
    Quaternion Rotation() const;
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `centre`, full strength there and fading linearly to nothing at
    // `radius`, applied at the centre of mass. upwardsModifier lowers the centre by that much
    // for the direction (a lift). Bodies beyond the radius get nothing.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The colliders that make up the body's shape (triggers excluded), and its wheels.
    const std::vector<Collider*>& Colliders() const { return _solids; }
    const std::vector<WheelCollider*>& Wheels() const { return _wheels; }
    bool InPhysicsWorld() const { return _physics != nullptr; }
    // Linear velocity as the last physics step began (after forces and wheels).
    const Vector3& VelocityBeforeStep() const { return _velocityBeforeStep; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<Rigidbody>& f);

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend class PhysicsQueries;
    friend class WheelSolver;
    friend class CollisionFilter;
    friend class ContactTracker;

    btRigidBody& Body();
    const btRigidBody* BodyIfCreated() const { return _body.get(); }
    void ObjectPose(Vector3& position, Quaternion& rotation) const;
    // Rebuilds the compound from the attached colliders and recomputes mass properties.
    void Rebuild(PhysicsWorld& world);
    void RemoveCompoundChild(Collider& collider);
    // Places the Bullet body at the object's pose (a teleport: no velocity from the jump).
    void PullPose();
    // Writes the Bullet pose to the transform.
    void PushPose();
    void ApplyPendingMove(float dt);
    void IntegrateForces(float dt, const Vector3& gravity);
    void UpdateDamping(float dt);
    void AddImpulseAt(const Vector3& impulse, const Vector3& worldPoint);

    // Authored.
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _continuousCollision = true;
    float _maxAngularVelocity = 7.0f;
    std::optional<Vector3> _centerOfMass; // none: follow the colliders

    // Runtime.
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    PhysicsWorld* _physics = nullptr;
    PhysicsOwner _owner;
    std::vector<Collider*> _solids;   // compound children, in order
    std::vector<Collider*> _triggers; // triggers riding on the body
    std::vector<WheelCollider*> _wheels;
    bool _inWorld = false;            // the Bullet body is in the Bullet world
    bool _rebuild = true;
    bool _kinematicInWorld = false;   // the kind it was added to Bullet as
    bool _moved = false;              // a move or teleport this step still to write back
    uint64_t _syncedVersion = 0;
    // Body frame (centre of mass, principal axes) relative to the object's frame.
    Vector3 _comPosition{0.0f};
    Quaternion _comRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _inertia{1.0f};
    float _ccdThreshold = 0.0f;       // motion per step (m) above which the body is swept
    float _dampingStep = -1.0f;       // the step the Bullet damping was computed for
    Vector3 _force{0.0f}, _torque{0.0f}; // accumulated for the next step
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    Vector3 _velocityBeforeForces{0.0f}; // before this step's gravity and forces
    Vector3 _angularVelocityBeforeForces{0.0f};
    Vector3 _velocityBeforeStep{0.0f};   // linear, as Bullet's step begins
};

} // namespace Crashmoor
