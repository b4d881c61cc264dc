/*
 * Owns the Bullet objects of one world, keeps the lists of registered bodies, colliders and
 * wheels, and runs the fixed step. Adding a component only records it and raises flags; Prepare
 * does the attaching at the start of the next step or query. The step then turns forces into
 * velocity, lets Bullet simulate, copies poses back to the transforms and feeds the contact
 * manifolds to two trackers, which call the hooks last. Removal works the other way round: it
 * takes the Bullet object out at once.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Crashmoor {
namespace {

// Keeps the order of the remaining items, so stepping still follows registration order. An item
// that is not in the list is ignored.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _filter = std::make_unique<CollisionFilter>();
    // The pair cache holds a plain pointer, so the filter must stay alive as long as pairs are
    // being formed.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // Bullet's world borrows these four objects. It is declared after them in the class, so it is
    // destroyed before them.
    _dynamics = std::make_unique<PhysicsDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    // Gravity is ours (per body, with the other forces); static objects never need their
    // bounds refreshed unless they move.
    _dynamics->setGravity(btVector3(0, 0, 0));
    _dynamics->setForceUpdateAllAabbs(false);
    CollisionFilter::InstallCallbacks();
    _queries = std::make_unique<PhysicsQueries>(*this);
    _contacts = std::make_unique<ContactTracker>();
    _triggers = std::make_unique<TriggerTracker>();
    _bodies.reserve(64);
    _colliders.reserve(256);
    _wheels.reserve(64);
}

// Colliders and wheels go first: each takes itself out of its body's lists, so the bodies removed
// last have nothing left to hand back.
PhysicsWorld::~PhysicsWorld() {
    // The world's objects are gone before its systems; release whatever is still registered.
    while (!_colliders.empty()) RemoveCollider(*_colliders.back());
    while (!_wheels.empty()) RemoveWheel(*_wheels.back());
    while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return *_dynamics; }

size_t PhysicsWorld::ActiveContactCount() const { return _contacts->ActiveCount(); }
size_t PhysicsWorld::ActiveTriggerCount() const { return _triggers->ActiveCount(); }

// The layer stored when the collider was last attached, clamped to the valid range. DetectChanges
// attaches the collider again when its object's layer differs.
int PhysicsWorld::LayerOf(const Collider& collider) { return collider._layer; }

// An object with a collider of its own answers directly; a body looks up the compound child
// instead. An index outside the compound falls back to the first child, so -1 with three children
// gives child 0. The result is null without an owner, or for a body without children.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsOwner* owner = CollisionFilter::OwnerOf(object);
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!owner->body || !shape || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int count = compound->getNumChildShapes();
    if (count == 0) return nullptr;
    const int index = childIndex >= 0 && childIndex < count ? childIndex : 0;
    return CollisionFilter::ColliderOfShape(compound->getChildShape(index));
}

void PhysicsWorld::RelativePose(const Transform& t, const Transform& ancestor, const Vector3& offset,
                                Vector3& position, Quaternion& rotation) {
    // Starts in t's own space and climbs parent by parent, applying local scale, rotation and
    // position. Example without rotation: offset (0,0,1), t at local (1,0,0) with scale 2,
    // directly below an ancestor of scale 3. The loop gives (1,0,2), and the ancestor's scale
    // makes it (3,0,6).
    position = offset;
    rotation = QuatIdentity;
    const Transform* node = &t;
    while (node && node != &ancestor) {
        position = node->LocalPosition() + node->LocalRotation() * (node->LocalScale() * position);
        rotation = node->LocalRotation() * rotation;
        node = node->Parent();
    }
    if (node == &ancestor) {
        // The loop stops before the ancestor, whose scale must still be applied because a Bullet
        // pose carries only position and rotation.
        position *= ancestor.LossyScale();
        rotation = glm::normalize(rotation);
        return;
    }
    // The climb ended at the root without meeting the ancestor. World positions already contain
    // the scales, so none is multiplied in here.
    const Quaternion inverse = glm::inverse(ancestor.Rotation());
    position = inverse * (t.TransformPoint(offset) - ancestor.Position());
    rotation = glm::normalize(inverse * t.Rotation());
}

// ---- Registration ---------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._physics == this) return;
    body._physics = this;
    body.Body();
    // The body enters Bullet in the next Flush, which handles bodies flagged for rebuild. The
    // attach flag is needed too, since colliders and wheels below this body may now belong to it.
    body._rebuild = true;
    _bodies.push_back(&body);
    _attachDirty = true;
}

// Colliders and wheels stay registered but become pending, so the next ResolveAttachments gives
// them to a body further up, or leaves them without one.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._physics != this) return;
    RemoveBodyFromBullet(body);
    for (Collider* c : body._solids) {
        body.RemoveCompoundChild(*c);
        c->_attached = nullptr;
        c->_pendingAttach = true;
    }
    for (Collider* c : body._triggers) {
        // Triggers are Bullet objects of their own, so taking the body out does not take them
        // along.
        if (c->_objectInWorld) {
            _dynamics->removeCollisionObject(c->_object.get());
            c->_objectInWorld = false;
        }
        c->_attached = nullptr;
        c->_owner.body = nullptr;
        c->_pendingAttach = true;
    }
    for (WheelCollider* w : body._wheels) {
        w->_body = nullptr;
        w->_pendingAttach = true;
        w->_grounded = false;
    }
    body._solids.clear();
    body._triggers.clear();
    body._wheels.clear();
    Erase(_bodies, &body);
    body._physics = nullptr;
    _attachDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._physics == this) return;
    collider._physics = this;
    // The id is given once and survives disabling and enabling again. Numbering starts at 1, so 0
    // means not yet numbered.
    if (collider._id == 0) collider._id = _nextColliderId++;
    collider._attached = nullptr;
    collider._pendingAttach = true;
    _colliders.push_back(&collider);
    _attachDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._physics != this) return;
    DetachCollider(collider);
    Erase(_colliders, &collider);
    collider._physics = nullptr;
    collider._pendingAttach = false;
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    if (wheel._physics == this) return;
    wheel._physics = this;
    wheel._body = nullptr;
    wheel._pendingAttach = true;
    _wheels.push_back(&wheel);
    _attachDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    if (wheel._physics != this) return;
    if (Rigidbody* body = wheel._body) {
        Erase(body->_wheels, &wheel);
        // The body's rebuild is requested whenever its set of wheels changes, here as in
        // ResolveAttachments.
        body->_rebuild = true;
    }
    wheel._body = nullptr;
    wheel._grounded = false;
    Erase(_wheels, &wheel);
    wheel._physics = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider._physics != this) return;
    // Detaching comes first because the Bullet object or the body's compound still refers to the
    // shape dropped next.
    DetachCollider(collider);
    collider.DropShape();
    collider._pendingAttach = true;
    _attachDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body._physics == this) body._rebuild = true;
}

// ---- The step -------------------------------------------------------------------------

void PhysicsWorld::StepBodies(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        // A dynamic body given a new position jumps there, while a kinematic one travels. Only the
        // jump has to drop its old contacts.
        const bool teleportPosition = b->_movePosition.has_value() && !b->_isKinematic;
        if (b->_movePosition || b->_moveRotation) {
            b->ApplyPendingMove(dt);
            // WriteBack skips kinematic bodies unless this is set.
            b->_moved = true;
            if (teleportPosition)
                _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(),
                                                                            _dispatcher.get());
            _dynamics->updateSingleAabb(b->_body.get());
            SyncBodyTriggers(*b);
        } else {
            b->ApplyPendingMove(dt);
        }
        if (!b->_isKinematic) {
            b->UpdateDamping(dt);
            b->IntegrateForces(dt, _gravity);
        }
    }
    // Wheels wait until the first pass is done for all bodies, so a wheel resting on another body
    // meets it already moved, whichever registered first.
    for (Rigidbody* b : _bodies) {
        if (b->_wheels.empty()) continue;
        if (b->_inWorld && !b->_isKinematic) {
            WheelSolver::Step(*b, *this, dt);
        } else {
            WheelSolver::ClearContacts(*b);
        }
    }
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld || b->_isKinematic) continue;
        btRigidBody& body = *b->_body;
        const btVector3 w = body.getAngularVelocity();
        const float limit = b->_maxAngularVelocity;
        // Comes after the wheels, whose forces can add spin. With a limit of 7 and a spin of 14
        // the velocity is scaled by 0.5. A limit of 0 stops all spin and a negative one switches
        // the clamp off.
        if (limit >= 0.0f && w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
        // Taken last, so it holds the velocity the body carries into Bullet, before collisions
        // change it.
        b->_velocityBeforeStep = ToVector3(body.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        if (!b->_isKinematic || b->_moved) {
            b->PushPose();
            SyncBodyTriggers(*b);
            b->_moved = false;
        }
        // Writing the pose changes the transform versions. Recording them here keeps the next
        // Prepare from taking our own write for a teleport.
        b->_syncedVersion = b->GetTransform().Version();
        for (Collider* c : b->_solids) c->_syncedVersion = c->GetTransform().Version();
        for (Collider* c : b->_triggers) c->_syncedVersion = c->GetTransform().Version();
    }
}

void PhysicsWorld::ScanManifolds() {
    _contacts->Begin();
    _triggers->Begin();
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes do not
        // touch.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const PhysicsOwner* w0 = CollisionFilter::OwnerOf(o0);
        const PhysicsOwner* w1 = CollisionFilter::OwnerOf(o1);
        if (!w0 || !w1) continue;
        const bool trigger = w0->trigger || w1->trigger;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Looked up per point, since one manifold can hold points from several children of a
            // compound.
            Collider* c0 = ColliderOf(o0, p.m_index0);
            Collider* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (trigger) {
                // The trigger is passed first. If both sides are triggers, the first object takes
                // that role.
                if (w0->trigger) {
                    _triggers->AddPoint(*c0, *c1, p.getDistance());
                } else {
                    _triggers->AddPoint(*c1, *c0, p.getDistance());
                }
                continue;
            }
            // The contact point is the middle between the two surfaces. The normal points from the
            // second object towards the first, matching the order of c0 and c1.
            const Vector3 point = ToVector3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            _contacts->AddPoint(*c0, *c1, point, ToVector3(p.m_normalWorldOnB), p.getDistance(), p.getAppliedImpulse());
        }
    }
    _contacts->End();
    _triggers->End();
}

void PhysicsWorld::FixedStep(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(seconds > 0.0f)) return;
    Prepare();
    StepBodies(seconds);
    // One substep at most, with a substep length equal to the elapsed time, makes Bullet run
    // exactly one step and leaves no remainder to interpolate.
    _dynamics->stepSimulation(seconds, 1, seconds);
    ++_stepCount;
    WriteBack();
    ScanManifolds();
    // Hooks run only after the manifolds have been read completely, so a hook that removes an
    // object cannot disturb the scan.
    _contacts->Dispatch();
    _triggers->Dispatch();
}

} // namespace Crashmoor
