/*
 * Answers ray, sphere, overlap and wheel queries against one Bullet world and translates the
 * results into the game's colliders. Filtering has two stages: ObjectVisible rejects whole objects
 * before the narrow test, then ColliderVisible checks the layer of the collider actually hit,
 * since a compound can mix layers. Rays go through CastRay, while sphere casts and overlaps use
 * the callbacks below. The sphere, box and probe are shared scratch objects that even const
 * methods modify, so queries on one instance must not run at the same time.
 */
#include "platform/physics/PhysicsQueries.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsOwner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Crashmoor {
namespace {

// Caps the cast length, so an infinite maxDistance still gives a finite end point.
constexpr float MAX_QUERY_DISTANCE = 100000.0f;

// Whether a query with this mask sees the object at all (its compound children are checked
// one by one when hit).
bool ObjectVisible(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers, const Rigidbody* ignore) {
    const PhysicsOwner* owner = CollisionFilter::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // An object without an owner cannot be traced back to a collider, so queries do not see it.
    if (!owner) return false;
    if (owner->trigger && !triggers) return false;
    if (ignore && owner->body == ignore) return false;
    // The layers of a compound are combined, so this only says that some collider may match. An
    // object with colliders on layers 0 and 3 has bits 1001 and passes a mask of 1000; a hit on
    // its layer 0 child is turned down later by ColliderVisible.
    return (owner->layers & mask) != 0;
}

// The layer must lie in 0 to 31 for the shift to be defined. Layer 3 tests bit value 8.
bool ColliderVisible(const Collider* c, uint32_t mask, int layer) {
    return c && (mask & (1u << layer)) != 0;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectVisible(proxy, mask, triggers, nullptr); }

    // Returning m_closestHitFraction unchanged rejects a hit without shortening the sweep, so a
    // valid collider behind it can still be found. An accepted hit goes to the base class, which
    // lowers the fraction; `collider` is set alongside it so that both describe the same hit.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!c || !ColliderVisible(c, mask, PhysicsWorld::LayerOf(*c))) return m_closestHitFraction;
        // A sphere that starts inside a collider does not see it.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    uint32_t mask;
    bool triggers;
    Collider* collider = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    // `start` marks where this query's results begin in `out`. Duplicates are looked for only from
    // there, so entries from earlier calls are left alone and may appear again.
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, bool triggers, std::vector<Collider*>& out)
        : probe(probe), mask(mask), triggers(triggers), out(out), start(out.size()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != probe && ObjectVisible(proxy, mask, triggers, nullptr);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet also reports points that are close but still apart. Only touching or overlapping
        // ones, with a distance of zero or less, count.
        if (point.getDistance() > 0.0f) return 0;
        // The probe can arrive on either side of the pair, so the other side is picked by
        // comparison.
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == probe ? wrap1 : wrap0;
        Collider* c = CollisionFilter::ColliderOfWrapper(other);
        if (!c || !ColliderVisible(c, mask, PhysicsWorld::LayerOf(*c))) return 0;
        // One collider can give several contact points with the probe, hence the search before it
        // is added.
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }

    const btCollisionObject* probe;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>& out;
    size_t start;
};

void FillHit(RaycastHit& hit, const Vector3& point, const Vector3& normal, float distance, Collider* collider) {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = collider;
    hit.rigidbody = collider ? collider->AttachedRigidbody() : nullptr;
}

} // namespace

// The box starts with half-extents of 1, so a local scaling equals the half-extents wanted. The
// probe is handed to contactTest directly and is not added to the world.
PhysicsQueries::PhysicsQueries(PhysicsWorld& world)
    : _world(world), _sphere(std::make_unique<btSphereShape>(1.0f)),
      _box(std::make_unique<btBoxShape>(btVector3(1, 1, 1))), _probe(std::make_unique<btCollisionObject>()) {}

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
PhysicsQueries::~PhysicsQueries() = default;

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                             bool hitTriggers, RaycastHit* hit, const Rigidbody* ignoreBody) const {
    const Vector3 dir = SafeNormalize(direction);
    // Writing the test as !(x > 0) also turns away NaN, which x <= 0 would let through.
    if (dir == Vec3::Zero || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
    RayResult result;
    if (!CastRay(_world.Bullet(), ToBullet(origin), ToBullet(origin + dir * length),
                 RayFilter{layerMask, hitTriggers, ignoreBody}, result))
        return false;
    // The fraction refers to the capped length, not to maxDistance: asked for 200000, the ray is
    // 100000 long and a fraction of 0.2 means 20000. `hit` may be null when only the yes or no
    // matters.
    if (hit) FillHit(*hit, ToVector3(result.point), ToVector3(result.normal), result.fraction * length, result.collider);
    return true;
}

bool PhysicsQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                uint32_t layerMask, bool hitTriggers, RaycastHit* hit) const {
    const Vector3 dir = SafeNormalize(direction);
    if (dir == Vec3::Zero || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
    _sphere->setUnscaledRadius(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    SweepCallback callback(from.getOrigin(), to.getOrigin(), layerMask, hitTriggers);
    _world.Bullet().convexSweepTest(_sphere.get(), from, to, callback, 0.0f);
    if (!callback.hasHit() || !callback.collider) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is. A sphere of radius 0.5 cast down from height 3 to a floor at 0 with maxDistance 10 stops
    // at fraction 0.25, so the distance is 2.5.
    if (hit)
        FillHit(*hit, ToVector3(callback.m_hitPointWorld), ToVector3(callback.m_hitNormalWorld.normalized()),
                callback.m_closestHitFraction * length, callback.collider);
    return true;
}

size_t PhysicsQueries::Overlap(btCollisionShape& shape, const Vector3& center, const Quaternion& rotation,
                               uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out) const {
    _probe->setCollisionShape(&shape);
    _probe->setWorldTransform(ToBullet(center, rotation));
    const size_t before = out.size();
    OverlapCallback callback(_probe.get(), layerMask, hitTriggers, out);
    _world.Bullet().contactTest(_probe.get(), callback);
    // The shape is only borrowed for the test, so the probe does not keep a pointer to it
    // afterwards.
    _probe->setCollisionShape(nullptr);
    return out.size() - before;
}

size_t PhysicsQueries::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                     std::vector<Collider*>& out) const {
    if (!(radius > 0.0f)) return 0;
    _sphere->setUnscaledRadius(radius);
    return Overlap(*_sphere, center, QuatIdentity, layerMask, hitTriggers, out);
}

size_t PhysicsQueries::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                  uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out) const {
    // The sign of a half-extent is ignored, so (-1, 2, 3) acts as (1, 2, 3). A box with a zero or
    // NaN side finds nothing.
    const Vector3 half = glm::abs(halfExtents);
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return 0;
    _box->setLocalScaling(ToBullet(half));
    return Overlap(*_box, center, rotation, layerMask, hitTriggers, out);
}

bool PhysicsQueries::WheelCast(const Vector3& from, const Vector3& direction, float length, const Rigidbody& own,
                               uint32_t layerMask, WheelGround& ground) const {
    // Unlike Raycast, this neither normalizes the direction nor caps the length. The direction
    // must be a unit vector for ground.distance to be right: with length 0.8, a fraction of 0.5
    // gives 0.4. On a miss `ground` is left as it was.
    RayResult result;
    if (!CastRay(_world.Bullet(), ToBullet(from), ToBullet(from + direction * length), RayFilter{layerMask, false, &own},
                 result))
        return false;
    ground.point = ToVector3(result.point);
    ground.normal = ToVector3(result.normal);
    ground.distance = result.fraction * length;
    ground.collider = result.collider;
    // upcast gives null when the object hit is not a rigid body, so callers must check `body`
    // before using it.
    ground.body = const_cast<btRigidBody*>(btRigidBody::upcast(result.object));
    return true;
}

} // namespace Crashmoor
