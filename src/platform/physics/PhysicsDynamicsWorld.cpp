#include "platform/physics/PhysicsDynamicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsOwner.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include <algorithm>

namespace Crashmoor {
namespace {

// Collects the objects whose bounds meet a body's swept bounds.
struct CandidateCallback : btBroadphaseAabbCallback {
    CandidateCallback(const btCollisionObject& self, std::vector<btCollisionObject*>& out) : self(self), out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The body's own proxy lies inside its swept box, so it has to be left out here.
        if (object != &self) out.push_back(object);
        return true;
    }
    const btCollisionObject& self;
    std::vector<btCollisionObject*>& out;
};

// The earliest hit of one swept child shape against one object.
struct FirstHit : btCollisionWorld::ConvexResultCallback {
    // Keeps the nearest result: a farther one is ignored and the current limit returned, while an
    // equal fraction replaces the stored hit. Normals that arrive in the hit object's local space
    // are rotated into world space, because SweepBody works in world space throughout.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        // Bullet uses m_triangleIndex for the child index of a compound as well as for mesh
        // triangles; -1 means no shape info came with the hit.
        otherChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hit = true;
        return result.m_hitFraction;
    }
    bool hit = false;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    int otherChild = -1;
};

// Translation from the current to the predicted transform; rotation during the step is not
// included. Objects the solver does not move count as standing still.
btVector3 PredictedMotion(const btCollisionObject& object) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body || body->isStaticOrKinematicObject()) return btVector3(0, 0, 0);
    return body->getInterpolationWorldTransform().getOrigin() - body->getWorldTransform().getOrigin();
}

// How far (m) past a hit the other children's boxes still count: more than the margins and
// the distance at which the time-of-impact search stops.
constexpr btScalar SWEEP_TOLERANCE = btScalar(0.1);

bool IsFast(const btRigidBody& body) {
    const btScalar threshold = body.getCcdMotionThreshold();
    return threshold > 0 && PredictedMotion(body).length2() > threshold * threshold;
}

} // namespace

PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    _candidates.reserve(64);
}

void PhysicsDynamicsWorld::createPredictiveContacts(btScalar) {
    // Runs before the early return, so switching continuous collision off does not leave old
    // predictive manifolds behind.
    releasePredictiveContacts();
    if (!getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive() || !IsFast(body)) continue;
        // SweepBody casts the shape to btCompoundShape without checking, so this test must stay
        // ahead of it.
        if (body.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) continue;
        SweepBody(body);
    }
}

void PhysicsDynamicsWorld::SweepBody(btRigidBody& body) {
    const btCompoundShape& compound = *static_cast<const btCompoundShape*>(body.getCollisionShape());
    const PhysicsOwner* self = CollisionFilter::OwnerOf(&body);
    const btTransform& start = body.getWorldTransform();
    const btVector3 motion = PredictedMotion(body);

    btVector3 min0, max0, min1, max1;
    compound.getAabb(start, min0, max0);
    btTransform end = start;
    end.setOrigin(start.getOrigin() + motion);
    compound.getAabb(end, min1, max1);
    min0.setMin(min1);
    max0.setMax(max1);
    _candidates.clear();
    CandidateCallback collect(body, _candidates);
    getBroadphase()->aabbTest(min0, max0, collect);

    for (btCollisionObject* other : _candidates) {
        if (!other->hasContactResponse()) continue; // triggers
        const PhysicsOwner* owner = CollisionFilter::OwnerOf(other);
        if (self && owner && !CollisionFilter::Allows(*self, *owner)) continue;
        const btRigidBody* otherBody = btRigidBody::upcast(other);
        // Two fast bodies sweep their pair once, from the first of them in the world's list.
        if (otherBody && !otherBody->isStaticOrKinematicObject() && IsFast(*otherBody) &&
            other->getWorldArrayIndex() < body.getWorldArrayIndex())
            continue;
        const btVector3 relative = motion - PredictedMotion(*other);
        if (relative.length2() < SIMD_EPSILON) continue;

        FirstHit best;
        int bestChild = -1;
        btVector3 otherMin, otherMax;
        other->getCollisionShape()->getAabb(other->getWorldTransform(), otherMin, otherMax);
        for (int c = 0; c < compound.getNumChildShapes(); ++c) {
            // A hit at the very start cannot be beaten.
            if (best.hit && best.m_closestHitFraction <= 0) break;
            const btCollisionShape* child = compound.getChildShape(c);
            if (!child->isConvex()) continue;
            const Collider* mine = CollisionFilter::ColliderOfShape(child);
            const Collider* theirs = owner ? owner->collider : nullptr;
            if (mine && theirs && !CollisionFilter::ChildLayersCollide(*mine, *theirs)) continue;
            const btTransform from = start * compound.getChildTransform(c);
            btTransform to = from;
            to.setOrigin(from.getOrigin() + relative);
            // A child whose swept box misses the other's box cannot hit it (a car's parts
            // above the floor it rolls on): skip the costly sweep. Once a child has hit, the
            // others need only be swept as far as that hit, a little further for the sweep's
            // tolerance: one whose box misses the other's on that way cannot hit sooner.
            btVector3 childMin, childMax, endMin, endMax;
            child->getAabb(from, childMin, childMax);
            btTransform reach = from;
            const btScalar reachFraction = best.hit ? best.m_closestHitFraction : btScalar(1);
            reach.setOrigin(from.getOrigin() + relative * reachFraction);
            child->getAabb(reach, endMin, endMax);
            childMin.setMin(endMin);
            childMax.setMax(endMax);
            if (best.hit) {
                const btVector3 tolerance(SWEEP_TOLERANCE, SWEEP_TOLERANCE, SWEEP_TOLERANCE);
                childMin -= tolerance;
                childMax += tolerance;
            }
            if (!TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax)) continue;
            FirstHit hit;
            hit.m_closestHitFraction = best.hit ? best.m_closestHitFraction : btScalar(1);
            objectQuerySingle(static_cast<const btConvexShape*>(child), from, to, other, other->getCollisionShape(),
                              other->getWorldTransform(), hit, 0);
            if (hit.hit && hit.m_closestHitFraction < (best.hit ? best.m_closestHitFraction : btScalar(1))) {
                best = hit;
                bestChild = c;
            }
        }
        // No hit, or moving apart. A hit at the very start still counts: a body stopped at a
        // surface by last step's point arrives touching it, where the discrete boxes may not
        // see a contact yet.
        if (!best.hit || best.normal.length2() < btScalar(0.5) || best.normal.dot(relative) >= 0) continue;
        // Touching and barely closing in (sliding along the ground): the discrete contact is
        // enough, and a second point would double its friction.
        if (best.m_closestHitFraction <= 0 && -best.normal.dot(relative) < btScalar(0.5) * body.getCcdMotionThreshold())
            continue;

        const btVector3 travel = relative * best.m_closestHitFraction;
        const btVector3 onOther = best.point;
        const btVector3 onBody = onOther - travel;
        const btScalar distance = travel.dot(-best.normal);
        btManifoldPoint point(start.invXform(onBody), other->getWorldTransform().invXform(onOther), best.normal, distance);
        point.m_positionWorldOnA = onBody;
        point.m_positionWorldOnB = onOther;
        point.m_index0 = bestChild;
        point.m_index1 = best.otherChild;
        point.m_partId0 = point.m_partId1 = -1;
        const Collider* mine = CollisionFilter::ColliderOfShape(compound.getChildShape(bestChild));
        const Collider* theirs = nullptr;
        if (owner && owner->collider) {
            theirs = owner->collider;
        } else if (other->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && best.otherChild >= 0) {
            const auto* otherCompound = static_cast<const btCompoundShape*>(other->getCollisionShape());
            if (best.otherChild < otherCompound->getNumChildShapes())
                theirs = CollisionFilter::ColliderOfShape(otherCompound->getChildShape(best.otherChild));
        }
        point.m_combinedFriction = mine && theirs ? CollisionFilter::CombinedFriction(mine, theirs)
                                                  : body.getFriction() * other->getFriction();
        point.m_combinedRestitution = 0;

        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, other);
        m_predictiveManifolds.push_back(manifold);
        manifold->addManifoldPoint(point, true);
    }
}

} // namespace Crashmoor
