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

constexpr int FILTER_GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int FILTER_MASK = btBroadphaseProxy::AllFilter;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    const Vector3 d = p0 - p1;
    return glm::dot(d, d) <= 1e-10f && std::fabs(glm::dot(q0, q1)) >= 1.0f - 1e-6f;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _filter = std::make_unique<CollisionFilter>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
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

PhysicsWorld::~PhysicsWorld() {
    // The world's objects are gone before its systems; release whatever is still registered.
    while (!_colliders.empty()) RemoveCollider(*_colliders.back());
    while (!_wheels.empty()) RemoveWheel(*_wheels.back());
    while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return *_dynamics; }

size_t PhysicsWorld::ActiveContactCount() const { return _contacts->ActiveCount(); }
size_t PhysicsWorld::ActiveTriggerCount() const { return _triggers->ActiveCount(); }

int PhysicsWorld::LayerOf(const Collider& collider) { return collider._layer; }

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
    position = offset;
    rotation = QuatIdentity;
    const Transform* node = &t;
    while (node && node != &ancestor) {
        position = node->LocalPosition() + node->LocalRotation() * (node->LocalScale() * position);
        rotation = node->LocalRotation() * rotation;
        node = node->Parent();
    }
    if (node == &ancestor) {
        position *= ancestor.LossyScale();
        rotation = glm::normalize(rotation);
        return;
    }
    const Quaternion inverse = glm::inverse(ancestor.Rotation());
    position = inverse * (t.TransformPoint(offset) - ancestor.Position());
    rotation = glm::normalize(inverse * t.Rotation());
}

// ---- Registration ---------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._physics == this) return;
    body._physics = this;
    body.Body();
    body._rebuild = true;
    _bodies.push_back(&body);
    _attachDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._physics != this) return;
    RemoveBodyFromBullet(body);
    for (Collider* c : body._solids) {
        body.RemoveCompoundChild(*c);
        c->_attached = nullptr;
        c->_pendingAttach = true;
    }
    for (Collider* c : body._triggers) {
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
        body->_rebuild = true;
    }
    wheel._body = nullptr;
    wheel._grounded = false;
    Erase(_wheels, &wheel);
    wheel._physics = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider._physics != this) return;
    DetachCollider(collider);
    collider.DropShape();
    collider._pendingAttach = true;
    _attachDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body._physics == this) body._rebuild = true;
}

// ---- Keeping Bullet in step with the scene ---------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->_physics == this) return body;
    return nullptr;
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    if (collider._objectInWorld) {
        _dynamics->removeCollisionObject(collider._object.get());
        collider._objectInWorld = false;
    }
    if (Rigidbody* body = collider._attached) {
        body->RemoveCompoundChild(collider);
        if (std::find(body->_solids.begin(), body->_solids.end(), &collider) != body->_solids.end()) {
            Erase(body->_solids, &collider);
            body->_rebuild = true;
        }
        Erase(body->_triggers, &collider);
    }
    collider._attached = nullptr;
    collider._owner.body = nullptr;
}

void PhysicsWorld::AttachCollider(Collider& collider, Rigidbody* body) {
    const GameObject& object = collider.GetGameObject();
    collider._pendingAttach = false;
    collider._attached = body;
    collider._layer = std::clamp(object.Layer(), 0, Layers::COUNT - 1);
    collider._syncedVersion = object.GetTransform().Version();
    if (body && !collider._isTrigger) {
        body->_solids.push_back(&collider);
        body->_rebuild = true;
        return;
    }

    // A static collider or a trigger: an object of its own.
    const bool trigger = collider._isTrigger;
    btCollisionShape* shape = collider.EnsureShape(trigger ? Collider::ShapeUse::Trigger : Collider::ShapeUse::Static);
    if (!collider._object) {
        collider._object = std::make_unique<btCollisionObject>();
        collider._object->setUserPointer(&collider._owner);
    }
    btCollisionObject& o = *collider._object;
    o.setCollisionShape(shape);
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                        (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setFriction(collider._friction);
    o.setRestitution(collider._bounciness);
    PhysicsOwner& owner = collider._owner;
    owner.collider = &collider;
    owner.body = trigger ? body : nullptr;
    owner.layers = 1u << collider._layer;
    owner.collidesWith = _layers.MaskOf(collider._layer);
    owner.trigger = trigger;
    owner.moving = trigger && body;
    owner.dynamic = trigger && body && !body->_isKinematic;
    if (body) {
        body->_triggers.push_back(&collider);
        RelativePose(collider.GetTransform(), body->GetTransform(), collider._center, collider._localPosition,
                     collider._localRotation);
        // Riding on a body: its bounds follow the body every step.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.forceActivationState(ISLAND_SLEEPING);
    }
    PlaceOwnObject(collider, true);
    _dynamics->addCollisionObject(&o, FILTER_GROUP, FILTER_MASK);
    collider._objectInWorld = true;
}

void PhysicsWorld::PlaceOwnObject(Collider& collider, bool) {
    btCollisionObject* o = collider._object.get();
    if (!o) return;
    btTransform pose;
    if (Rigidbody* body = collider._attached; body && body->_body) {
        const btTransform objectFrame =
            body->_body->getWorldTransform() * ToBullet(body->_comPosition, body->_comRotation).inverse();
        pose = objectFrame * ToBullet(collider._localPosition, collider._localRotation);
    } else {
        Vector3 p;
        Quaternion q;
        collider.WorldPose(p, q);
        pose = ToBullet(p, q);
    }
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    if (collider._objectInWorld) _dynamics->updateSingleAabb(o);
}

void PhysicsWorld::SyncBodyTriggers(Rigidbody& body) {
    for (Collider* c : body._triggers) PlaceOwnObject(*c, false);
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& body) {
    btRigidBody& b = body.Body();
    _dynamics->addRigidBody(&b, FILTER_GROUP, FILTER_MASK);
    b.forceActivationState(DISABLE_DEACTIVATION);
    b.setGravity(btVector3(0, 0, 0));
    body._inWorld = true;
    body._kinematicInWorld = body._isKinematic;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& body) {
    if (!body._inWorld) return;
    // Removing the body also drops its pairs and their manifolds, so a body that comes back
    // (a respawned car) starts with no stale impulses.
    _dynamics->removeRigidBody(body._body.get());
    body._inWorld = false;
}

void PhysicsWorld::ResolveAttachments() {
    _attachDirty = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider& c = *_colliders[i];
        Rigidbody* body = FindBody(c.GetGameObject());
        if (c._pendingAttach || body != c._attached) {
            DetachCollider(c);
            AttachCollider(c, body);
        }
    }
    for (size_t i = 0; i < _wheels.size(); ++i) {
        WheelCollider& w = *_wheels[i];
        Rigidbody* body = FindBody(w.GetGameObject());
        if (!w._pendingAttach && body == w._body) continue;
        if (w._body) {
            Erase(w._body->_wheels, &w);
            w._body->_rebuild = true;
        }
        w._body = body;
        w._pendingAttach = false;
        if (body) {
            body->_wheels.push_back(&w);
            body->_rebuild = true;
        }
    }
}

void PhysicsWorld::RefreshFilters() {
    _filteredVersion = _layers.Version();
    for (Collider* c : _colliders) {
        DetachCollider(*c);
        c->_pendingAttach = true;
    }
    for (Rigidbody* b : _bodies) {
        RemoveBodyFromBullet(*b);
        b->_rebuild = true;
    }
    _attachDirty = true;
}

void PhysicsWorld::DetectChanges() {
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider& c = *_colliders[i];
        if (c._pendingAttach) continue;
        const GameObject& object = c.GetGameObject();
        if (object.Layer() != c._layer) {
            ColliderChanged(c);
            continue;
        }
        const Transform& t = object.GetTransform();
        const uint64_t version = t.Version();
        if (version == c._syncedVersion) continue;
        c._syncedVersion = version;
        // Moved by game code: reparented, rescaled, or simply placed elsewhere.
        Rigidbody* body = FindBody(object);
        if (body != c._attached) {
            c._pendingAttach = true;
            _attachDirty = true;
            continue;
        }
        if (glm::abs(t.LossyScale()) != c._builtScale) {
            ColliderChanged(c);
            continue;
        }
        if (!body) {
            PlaceOwnObject(c, true);
            continue;
        }
        Vector3 p;
        Quaternion q;
        RelativePose(t, body->GetTransform(), c._center, p, q);
        if (SamePose(p, q, c._localPosition, c._localRotation)) continue;
        c._localPosition = p;
        c._localRotation = q;
        if (c._isTrigger) {
            PlaceOwnObject(c, true);
        } else {
            body->_rebuild = true;
        }
    }
}

void PhysicsWorld::Flush() {
    if (_layers.Version() != _filteredVersion) RefreshFilters();
    if (_attachDirty) ResolveAttachments();
    for (Rigidbody* b : _bodies) {
        if (!b->_rebuild) continue;
        b->Rebuild(*this);
        if (b->_inWorld && b->_kinematicInWorld != b->_isKinematic) RemoveBodyFromBullet(*b);
        if (!b->_inWorld) {
            AddBodyToBullet(*b);
        } else {
            _dynamics->updateSingleAabb(b->_body.get());
        }
        b->_syncedVersion = b->GetTransform().Version();
        for (Collider* c : b->_solids) c->_syncedVersion = c->GetTransform().Version();
        SyncBodyTriggers(*b);
    }
}

void PhysicsWorld::Prepare() {
    DetectChanges();
    Flush();
    // Bodies moved by game code are teleported: same velocities, no old contacts.
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        const uint64_t version = b->GetTransform().Version();
        if (version == b->_syncedVersion) continue;
        b->_syncedVersion = version;
        b->PullPose();
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(), _dispatcher.get());
        _dynamics->updateSingleAabb(b->_body.get());
        SyncBodyTriggers(*b);
    }
}

// ---- The step -------------------------------------------------------------------------

void PhysicsWorld::StepBodies(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        const bool teleportPosition = b->_movePosition.has_value() && !b->_isKinematic;
        if (b->_movePosition || b->_moveRotation) {
            b->ApplyPendingMove(dt);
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
        if (limit >= 0.0f && w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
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
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const PhysicsOwner* w0 = CollisionFilter::OwnerOf(o0);
        const PhysicsOwner* w1 = CollisionFilter::OwnerOf(o1);
        if (!w0 || !w1) continue;
        const bool trigger = w0->trigger || w1->trigger;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = ColliderOf(o0, p.m_index0);
            Collider* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (trigger) {
                if (w0->trigger) {
                    _triggers->AddPoint(*c0, *c1, p.getDistance());
                } else {
                    _triggers->AddPoint(*c1, *c0, p.getDistance());
                }
                continue;
            }
            const Vector3 point = ToVector3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            _contacts->AddPoint(*c0, *c1, point, ToVector3(p.m_normalWorldOnB), p.getDistance(), p.getAppliedImpulse());
        }
    }
    _contacts->End();
    _triggers->End();
}

void PhysicsWorld::FixedStep(float seconds) {
    if (!(seconds > 0.0f)) return;
    Prepare();
    StepBodies(seconds);
    _dynamics->stepSimulation(seconds, 1, seconds);
    ++_stepCount;
    WriteBack();
    ScanManifolds();
    _contacts->Dispatch();
    _triggers->Dispatch();
}

} // namespace Crashmoor
