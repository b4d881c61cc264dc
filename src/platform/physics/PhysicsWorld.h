#pragma once
// PhysicsWorld: the Bullet simulation of one World, a WorldSystem (PhysicsWorld::Of(world)).
//
// Rigidbody, Collider and WheelCollider components register themselves when enabled and
// leave when disabled or destroyed. The world keeps the Bullet objects in step with them:
// before each step (and before each query) it attaches colliders to their bodies, rebuilds
// compound shapes and mass properties, and picks up transforms moved by game code
// (teleports). One FixedStep is, in order:
//   1. structure and teleports as above; kinematic and MovePosition/MoveRotation moves;
//   2. accumulated forces and gravity turn into velocity; wheels cast, push and grip;
//   3. exactly one Bullet step of `seconds` (fast bodies are swept first, so they cannot
//      pass through thin walls);
//   4. poses are written back to the transforms;
//   5. contacts and triggers are read from Bullet's manifolds, compared with the previous
//      step and handed out: OnCollisionExit/Enter and OnTriggerExit/Enter to the components of
//      both colliders' objects and of their bodies' objects.
// Hooks of step 5 may destroy objects, add components, teleport or query: additions wait for
// the next step; removals take effect at once and never leave Bullet holding a dead object.
//
// Determinism: the same scene built in the same order, stepped with the same inputs, gives
// bit-identical poses on the same binary; nothing here iterates an unordered container or
// orders by address. A steady step (nothing added or removed) allocates nothing.

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/LayerCollisionMatrix.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace Crashmoor {

class Collider;
class CollisionFilter;
class ContactTracker;
class PhysicsDynamicsWorld;
class PhysicsQueries;
class Rigidbody;
class TriggerTracker;
class WheelCollider;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world) { return world.GetOrCreateSystem<PhysicsWorld>(); }

    void FixedStep(float seconds) override;

    // Gravity in m/s^2, (0, -9.81, 0) by default.
    const Vector3& Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity) { _gravity = gravity; }
    LayerCollisionMatrix& LayerMatrix() { return _layers; }
    const LayerCollisionMatrix& LayerMatrix() const { return _layers; }
    // Whether queries that do not say otherwise see triggers (true by default).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Brings Bullet up to date with the scene (structure and teleports); queries call it.
    void Prepare();
    const PhysicsQueries& Queries() const { return *_queries; }


    uint64_t StepCount() const { return _stepCount; }
    size_t BodyCount() const { return _bodies.size(); }
    size_t ColliderCount() const { return _colliders.size(); }
    size_t ActiveContactCount() const;
    size_t ActiveTriggerCount() const;

    // Registration, called by the components themselves.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // A collider's shape, trigger flag or layer changed: it is placed again before the next step.
    void ColliderChanged(Collider& collider);
    // A body's kind or mass properties changed.
    void BodyChanged(Rigidbody& body);

    // Internal to the physics layer.
    btDiscreteDynamicsWorld& Bullet();
    // The collider behind a Bullet object (a compound's child by index).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static int LayerOf(const Collider& collider);
    // Pose of a point `offset` of t's local space, and of t's axes, in the frame of `ancestor`
    // (scales applied); t need not be below `ancestor`, then world poses are compared.
    static void RelativePose(const Transform& t, const Transform& ancestor, const Vector3& offset, Vector3& position,
                             Quaternion& rotation);

private:
    friend class PhysicsDebugDraw;

    void DetectChanges();
    void Flush();
    void ResolveAttachments();
    Rigidbody* FindBody(const GameObject& object) const;
    void DetachCollider(Collider& collider);
    void AttachCollider(Collider& collider, Rigidbody* body);
    void PlaceOwnObject(Collider& collider);
    void AddBodyToBullet(Rigidbody& body);
    void RemoveBodyFromBullet(Rigidbody& body);
    void RefreshFilters();
    void SyncBodyTriggers(Rigidbody& body);
    void StepBodies(float seconds);
    void WriteBack();
    void ScanManifolds();

    World& _world;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<CollisionFilter> _filter;
    std::unique_ptr<PhysicsDynamicsWorld> _dynamics;
    std::unique_ptr<PhysicsQueries> _queries;
    std::unique_ptr<ContactTracker> _contacts;
    std::unique_ptr<TriggerTracker> _triggers;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix _layers;
    uint32_t _filteredVersion = 0;
    bool _queriesHitTriggers = true;

    // Registered components, in registration order (they leave in OnDisable).
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<WheelCollider*> _wheels;
    bool _attachDirty = false;
    uint32_t _nextColliderId = 1;
    uint64_t _stepCount = 0;
};

} // namespace Crashmoor
