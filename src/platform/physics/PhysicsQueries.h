#pragma once
// PhysicsQueries: ray casts, sphere casts and overlap tests against one physics world.
//
// Every query takes a layer mask (bit n = layer n): a collider is seen only when its layer is
// in the mask. Triggers are seen only when asked for. A ray or sphere that starts inside a
// collider does not see that collider. Results are world space; distances in metres along
// the cast. Overlap results are listed in a stable order (the same scene gives the same
// list) without duplicates. The world must be prepared (PhysicsWorld::Prepare) first.

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBoxShape;
class btRigidBody;
class btCollisionObject;
class btCollisionShape;
class btSphereShape;

namespace Crashmoor {

class Collider;
class PhysicsWorld;
class Rigidbody;

// What a wheel's ray stands on.
struct WheelGround {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    btRigidBody* body = nullptr; // the ground's Bullet body, when it is a body
};

class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsWorld& world);
    ~PhysicsQueries();

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RaycastHit* hit, const Rigidbody* ignoreBody = nullptr) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, uint32_t layerMask,
                    bool hitTriggers, RaycastHit* hit) const;
    // Appends to `out`; returns how many colliders were found.
    size_t OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                         std::vector<Collider*>& out) const;
    size_t OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, uint32_t layerMask,
                      bool hitTriggers, std::vector<Collider*>& out) const;

    // A wheel's ray: skips the wheel's own body and every trigger.
    bool WheelCast(const Vector3& from, const Vector3& direction, float length, const Rigidbody& own, uint32_t layerMask,
                   WheelGround& ground) const;

private:
    size_t Overlap(btCollisionShape& shape, const Vector3& center, const Quaternion& rotation, uint32_t layerMask,
                   bool hitTriggers, std::vector<Collider*>& out) const;

    PhysicsWorld& _world;
    std::unique_ptr<btSphereShape> _sphere;
    std::unique_ptr<btBoxShape> _box;
    std::unique_ptr<btCollisionObject> _probe;
};

} // namespace Crashmoor
