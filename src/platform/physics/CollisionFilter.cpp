/*
 * Decides which pairs may touch and what material their contacts get. Allows rejects whole objects
 * in the broad phase, ChildShapesCollide then filters single shapes inside compounds, and
 * OnContactAdded sets friction and bounce on the points that remain. User pointers link Bullet's
 * objects to a PhysicsOwner and its shapes to a Collider, so both must be set that way for the
 * casts here to hold.
 */
#include "platform/physics/CollisionFilter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsOwner.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Crashmoor {
namespace {

bool ChildShapesCollide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const Collider* a = CollisionFilter::ColliderOfShape(shape0);
    const Collider* b = CollisionFilter::ColliderOfShape(shape1);
    // A shape with no collider behind it is not filtered by layer.
    if (!a || !b) return true;
    return CollisionFilter::ChildLayersCollide(*a, *b);
}

// Sets the material of a new contact point from the two colliders behind it.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                    const btCollisionObjectWrapper* wrap1, int, int) {
    const Collider* a = CollisionFilter::ColliderOfWrapper(wrap0);
    const Collider* b = CollisionFilter::ColliderOfWrapper(wrap1);
    if (!a || !b) return false;
    // Approach speed along the normal (which points from object 1 towards object 0).
    float approach = 0.0f;
    // The upcast gives null for an object that is not a rigid body, which then counts as standing
    // still.
    const btRigidBody* body0 = btRigidBody::upcast(wrap0->getCollisionObject());
    const btRigidBody* body1 = btRigidBody::upcast(wrap1->getCollisionObject());
    btVector3 relative(0, 0, 0);
    if (body0) relative += body0->getVelocityInLocalPoint(point.getPositionWorldOnA() - body0->getCenterOfMassPosition());
    if (body1) relative -= body1->getVelocityInLocalPoint(point.getPositionWorldOnB() - body1->getCenterOfMassPosition());
    // The sign makes closing speeds positive: body 0 falling at (0, -5, 0) onto a still surface
    // with normal (0, 1, 0) gives 5. Separating bodies give a negative value.
    approach = -relative.dot(point.m_normalWorldOnB);
    point.m_combinedFriction = CollisionFilter::CombinedFriction(a, b);
    point.m_combinedRestitution = CollisionFilter::CombinedBounciness(a, b, approach);
    return true;
}

} // namespace

const PhysicsOwner* CollisionFilter::OwnerOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsOwner*>(object->getUserPointer()) : nullptr;
}

Collider* CollisionFilter::ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* CollisionFilter::ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    if (!wrapper) return nullptr;
    if (Collider* c = ColliderOfShape(wrapper->getCollisionShape())) return c;
    // A triangle of a mesh: the object's own collider.
    return PhysicsWorld::ColliderOf(wrapper->getCollisionObject(), -1);
}

bool CollisionFilter::Allows(const PhysicsOwner& a, const PhysicsOwner& b) {
    // The null test matters: two owners without a body are not the same body and must reach the
    // checks below.
    if (a.body && a.body == b.body) return false;
    // A trigger needs a partner that is not a trigger, and at least one of the two must be moving.
    // Solid pairs need a dynamic side instead.
    if (a.trigger || b.trigger) {
        if (a.trigger && b.trigger) return false;
        if (!a.moving && !b.moving) return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    // The matrix is symmetric: one direction is enough.
    return (a.collidesWith & b.layers) != 0;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PhysicsOwner* a = OwnerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsOwner* b = OwnerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Objects without an owner fall back to Bullet's own group and mask test, which must pass in
    // both directions.
    if (!a || !b) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    return Allows(*a, *b);
}

bool CollisionFilter::ChildLayersCollide(const Collider& a, const Collider& b) {
    // Either collider can supply the world; if neither is registered, the pair is allowed.
    const PhysicsWorld* world = a._physics ? a._physics : b._physics;
    return !world || world->LayerMatrix().Collides(a._layer, b._layer);
}

float CollisionFilter::CombinedFriction(const Collider* a, const Collider* b) {
    return std::max(0.0f, (a->Friction() + b->Friction()) * 0.5f);
}

// Bounce fades out linearly as the impact gets faster. Bouncinesses 0.8 and 0.4 average 0.6;
// halfway between the two speed limits the fade is 0.5, leaving 0.3. Beyond the upper limit the
// clamp holds it at 0.
float CollisionFilter::CombinedBounciness(const Collider* a, const Collider* b, float impactSpeed) {
    const float bounce = std::clamp((a->Bounciness() + b->Bounciness()) * 0.5f, 0.0f, 1.0f);
    if (bounce <= 0.0f || impactSpeed <= BOUNCE_FULL_SPEED) return bounce;
    const float fade = 1.0f - (impactSpeed - BOUNCE_FULL_SPEED) / (BOUNCE_NONE_SPEED - BOUNCE_FULL_SPEED);
    return bounce * std::clamp(fade, 0.0f, 1.0f);
}

// These hooks are Bullet globals, shared by every world in the process. Bullet calls the contact
// hook only when one of the two objects carries the custom material callback flag.
void CollisionFilter::InstallCallbacks() {
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
    gContactAddedCallback = &OnContactAdded;
}

} // namespace Crashmoor
