/*
 * Finds the nearest hit of a segment among the objects in Bullet's broadphase. CastRay clears the
 * result and lets the broadphase hand a Caster the objects whose bounds the segment may cross. The
 * Caster filters them by trigger flag, body and layer, splits compounds into children and keeps a
 * hit only if it is nearer than the best so far. Boxes and spheres are solved directly, other
 * shapes by Bullet's own ray test. Distances are fractions of the segment, 0 at its start and 1 at
 * its end.
 */
#include "platform/physics/RayCaster.h"

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsOwner.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace Crashmoor {
namespace {

// Ray against an axis-aligned box around the origin, in the box's frame: the entry fraction
// and the face normal. A ray starting inside does not hit.
bool RayBox(const btVector3& a, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    // Narrows the interval in which the ray is inside all three pairs of faces. Example: from
    // (-5,0,0) along (10,0,0) against half extents of 1, x gives 0.4 to 0.6 while y and z are
    // parallel and inside. The entry is 0.4 and the normal (-1,0,0).
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            // A ray parallel to these faces either misses the box or is not limited by them.
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // A negative entry means that the ray starts inside or that the box lies behind it.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    t = enter;
    normal.setZero();
    normal[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

// Solves the quadratic for the smaller root, the entry point. From (-5,0,0) along (10,0,0) with
// radius 1: dd is 100, b is -50, c is 24 and disc is 100, so hit is (50 - 10) / 100 = 0.4.
bool RaySphere(const btVector3& a, const btVector3& d, btScalar radius, btScalar& t, btVector3& normal) {
    const btScalar dd = d.length2();
    if (dd < SIMD_EPSILON) return false;
    const btScalar b = a.dot(d);
    const btScalar c = a.length2() - radius * radius;
    if (c < 0) return false; // starts inside
    const btScalar disc = b * b - dd * c;
    if (disc < 0) return false;
    const btScalar hit = (-b - btSqrt(disc)) / dd;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    normal = (a + d * hit) / radius;
    return true;
}

struct Caster : btBroadphaseRayCallback {
    Caster(const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& best)
        : from(from), to(to), filter(filter), best(best) {
        // Fills the base class fields that the broadphase uses to test bounds. The segment must
        // not have zero length, which CastRay ensures.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    // Returning true even for a rejected object lets the search go on to the others.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsOwner* owner = CollisionFilter::OwnerOf(object);
        if (!owner || (owner->trigger && !filter.triggers)) return true;
        if (filter.ignoreBody && owner->body == filter.ignoreBody) return true;
        if (!(owner->layers & filter.layerMask)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                Collider* c = CollisionFilter::ColliderOfShape(compound->getChildShape(i));
                // The object's mask has passed as a whole, but children can be on different
                // layers, so each is checked again.
                if (!Visible(c)) continue;
                Test(object, compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), c);
            }
        } else {
            Collider* c = owner->collider;
            if (Visible(c)) Test(object, shape, object->getWorldTransform(), c);
        }
        return true;
    }

    bool Visible(const Collider* c) const {
        return c && (filter.layerMask & (1u << PhysicsWorld::LayerOf(*c))) != 0;
    }

    void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, Collider* c) {
        btScalar t = 1;
        btVector3 normal;
        const int type = shape->getShapeType();
        if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
            // The direction is not normalized, so the fraction found in the shape's frame is also
            // valid in world space.
            const btVector3 a = pose.invXform(from);
            const btVector3 d = pose.invXform(to) - a;
            const bool hit = type == BOX_SHAPE_PROXYTYPE
                                 ? RayBox(a, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, normal)
                                 : RaySphere(a, d, static_cast<const btSphereShape*>(shape)->getRadius(), t, normal);
            if (!hit || t >= best.fraction) return;
            normal = pose.getBasis() * normal;
        } else {
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            // Starting from the best fraction so far lets Bullet discard anything farther away.
            single.m_closestHitFraction = best.fraction;
            btTransform rayFrom = btTransform::getIdentity(), rayTo = btTransform::getIdentity();
            rayFrom.setOrigin(from);
            rayTo.setOrigin(to);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(object), shape, pose, single);
            if (!single.hasHit() || single.m_closestHitFraction >= best.fraction) return;
            t = single.m_closestHitFraction;
            normal = single.m_hitNormalWorld;
        }
        best.fraction = t;
        best.point = from.lerp(to, t);
        best.normal = normal.normalized();
        best.collider = c;
        best.object = object;
    }

    btVector3 from, to;
    // Both references belong to the caller, so a Caster must not outlive the CastRay call.
    const RayFilter& filter;
    RayResult& best;
};

} // namespace

bool CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& hit) {
    // Cleared before the length check, so a miss or a segment too short to cast never leaves an
    // old hit behind.
    hit = RayResult{};
    if ((to - from).length2() < SIMD_EPSILON) return false;
    Caster caster(from, to, filter, hit);
    world.getBroadphase()->rayTest(from, to, caster);
    return hit.collider != nullptr;
}

} // namespace Crashmoor
