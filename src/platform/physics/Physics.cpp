/*
 * Forwards static calls to the physics world of the current World, looking it up afresh on every
 * call. Casts and overlap tests go through Prepared(), which calls Prepare() on that world before
 * the query runs. Settings go through Current() and skip this step. Each function has its own
 * answer for when there is no world, so callers need not check first.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"

namespace Crashmoor {
namespace {

PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &PhysicsWorld::Of(*world) : nullptr;
}

// Null when no World is current, so callers test the result before using it.
PhysicsWorld* Prepared() {
    PhysicsWorld* physics = Current();
    if (physics) physics->Prepare();
    return physics;
}

// An explicit choice in the query wins; UseGlobal falls to the default branch and takes the
// world's setting.
bool SeesTriggers(const PhysicsWorld& physics, QueryTriggerInteraction triggers) {
    switch (triggers) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    default: return physics.QueriesHitTriggers();
    }
}

} // namespace

// Passes null for the hit, as the caller only wants to know whether something was struck.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Prepared();
    return physics &&
           physics->Queries().Raycast(origin, direction, maxDistance, layerMask, SeesTriggers(*physics, triggers), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Prepared();
    return physics &&
           physics->Queries().Raycast(origin, direction, maxDistance, layerMask, SeesTriggers(*physics, triggers), &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Prepared();
    return physics && physics->Queries().SphereCast(origin, radius, direction, maxDistance, layerMask,
                                                    SeesTriggers(*physics, triggers), &hit);
}

// Returns a new vector on each call; code that runs every frame can reuse one through the NonAlloc
// form.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
    return results;
}

size_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so a caller never sees the results of an earlier
    // query when there is no world.
    results.clear();
    PhysicsWorld* physics = Prepared();
    if (!physics) return 0;
    return physics->Queries().OverlapSphere(center, radius, layerMask, SeesTriggers(*physics, triggers), results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask, triggers);
    return results;
}

size_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                                   const Quaternion& orientation, uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    PhysicsWorld* physics = Prepared();
    if (!physics) return 0;
    return physics->Queries().OverlapBox(center, halfExtents, orientation, layerMask, SeesTriggers(*physics, triggers),
                                         results);
}

// The order of the layers does not matter, as the matrix sets both directions. A layer out of
// range changes nothing, and without a world the call is dropped rather than remembered.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* physics = Current()) physics->LayerMatrix().SetIgnore(layerA, layerB, ignore);
}

// The matrix says an out-of-range layer collides with nothing, so layer -1 reads as ignored here,
// although IgnoreLayerCollision() would not have stored it. Without a world the answer is false.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* physics = Current();
    return physics && !physics->LayerMatrix().Collides(layerA, layerB);
}

// Without a world this gives 9.81 downwards along y, whatever an earlier world was set to.
Vector3 Physics::Gravity() {
    PhysicsWorld* physics = Current();
    return physics ? physics->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* physics = Current()) physics->SetGravity(gravity);
}

// True without a world, the same as the documented default.
bool Physics::QueriesHitTriggers() {
    PhysicsWorld* physics = Current();
    return !physics || physics->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = Current()) physics->SetQueriesHitTriggers(hit);
}

// The returned pointer is not needed; the call is made for the Prepare() inside it, and does
// nothing without a world.
void Physics::SyncTransforms() { Prepared(); }

} // namespace Crashmoor
