// PhysicsWorld, keeping Bullet in step with the scene: which body each collider and wheel
// belongs to, the Bullet objects of static colliders and triggers, bodies entering and
// leaving Bullet, and transforms moved by game code (teleports, reparenting, rescaling).
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Crashmoor {
namespace {

// Every object gets the same group and a full mask, so these values never separate a pair. The
// CollisionFilter callback decides which pairs form.
constexpr int FILTER_GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int FILTER_MASK = btBroadphaseProxy::AllFilter;

template <class T>
void EraseFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Allows a distance of 1e-5 (its square is compared) and a turn of roughly 0.16 degrees. The
// absolute value is needed because q and -q describe the same rotation.
bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    const Vector3 d = p0 - p1;
    return glm::dot(d, d) <= 1e-10f && std::fabs(glm::dot(q0, q1)) >= 1.0f - 1e-6f;
}

} // namespace

// ---- Keeping Bullet in step with the scene ---------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const GameObject& object) const {
    // The nearest registered body wins, starting with the object itself. A body that is not
    // registered here is passed over, so its children go to the next one up.
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->_physics == this) return body;
    return nullptr;
}

// Works in any state, including for a collider that was never attached. It does not set
// _pendingAttach; callers that want the collider placed again do that themselves.
void PhysicsWorld::DetachCollider(Collider& collider) {
    if (collider._objectInWorld) {
        _dynamics->removeCollisionObject(collider._object.get());
        collider._objectInWorld = false;
    }
    if (Rigidbody* body = collider._attached) {
        body->RemoveCompoundChild(collider);
        // Only a solid collider is part of the body's compound and mass, so losing a trigger needs
        // no rebuild.
        if (std::find(body->_solids.begin(), body->_solids.end(), &collider) != body->_solids.end()) {
            EraseFrom(body->_solids, &collider);
            body->_rebuild = true;
        }
        EraseFrom(body->_triggers, &collider);
    }
    collider._attached = nullptr;
    collider._owner.body = nullptr;
}

void PhysicsWorld::AttachCollider(Collider& collider, Rigidbody* body) {
    const GameObject& object = collider.GetGameObject();
    collider._pendingAttach = false;
    collider._attached = body;
    // The layer serves as a shift count and as an index into the layer matrix, so it must stay in
    // range.
    collider._layer = std::clamp(object.Layer(), 0, Layers::COUNT - 1);
    collider._syncedVersion = object.GetTransform().Version();
    // A solid collider on a body gets no Bullet object here; the rebuild in Flush takes it into
    // the body.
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
    // Triggers count as static even on a moving body, because PlaceOwnObject moves them instead of
    // the solver. Without contact response they still produce manifolds for ScanManifolds but push
    // nothing.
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
        // Bullet skips pairs in which both objects are inactive, so resting static colliders cost
        // nothing against each other. Active bodies still collide with them.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    // Placed before it is added, so its first bounds in the broadphase are already the right ones.
    PlaceOwnObject(collider);
    _dynamics->addCollisionObject(&o, FILTER_GROUP, FILTER_MASK);
    collider._objectInWorld = true;
}

void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    btCollisionObject* o = collider._object.get();
    if (!o) return;
    btTransform pose;
    if (Rigidbody* body = collider._attached; body && body->_body) {
        // Bullet's body transform sits at the centre of mass, so the inverse offset leads back to
        // the object's frame. Example without rotation: a body at (10,4,0) with its centre at
        // (0,-1,0) gives an object frame at (10,5,0), and a trigger at local (0,0,2) lands at
        // (10,5,2). Reading Bullet's pose keeps this right before WriteBack has updated the
        // transform.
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
    // Automatic bounds updates for inactive objects are off, so a moved static collider would
    // otherwise still be found at its old place.
    if (collider._objectInWorld) _dynamics->updateSingleAabb(o);
}

void PhysicsWorld::SyncBodyTriggers(Rigidbody& body) {
    for (Collider* c : body._triggers) PlaceOwnObject(*c);
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& body) {
    btRigidBody& b = body.Body();
    _dynamics->addRigidBody(&b, FILTER_GROUP, FILTER_MASK);
    // Bodies never fall asleep, so a resting one still reacts when forces are applied.
    b.forceActivationState(DISABLE_DEACTIVATION);
    b.setGravity(btVector3(0, 0, 0));
    body._inWorld = true;
    // Flush compares this with the current kind, and takes the body out and in again when they
    // differ.
    body._kinematicInWorld = body._isKinematic;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& body) {
    if (!body._inWorld) return;
    // Removing the body also drops its pairs and their manifolds, so a body that comes back
    // (a respawned car) starts with no stale impulses.
    _dynamics->removeRigidBody(body._body.get());
    body._inWorld = false;
}

// Visits components in registration order, which also fixes the order of each body's lists. A
// collider or wheel that is not pending and still has the same body is left alone.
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
            EraseFrom(w._body->_wheels, &w);
            // The old body has lost a wheel and needs a rebuild as much as the new one.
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

// Bullet asks the filter only when a pair forms, so existing pairs would outlive a change of the
// matrix. Everything leaves Bullet here and comes back later in the same Flush, with fresh masks
// for the colliders' own objects.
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
        // The version comparison makes an untouched collider cheap. The checks below run from the
        // widest change to the narrowest: new body, new scale, new pose.
        if (version == c._syncedVersion) continue;
        c._syncedVersion = version;
        // Moved by game code: reparented, rescaled, or simply placed elsewhere.
        Rigidbody* body = FindBody(object);
        if (body != c._attached) {
            c._pendingAttach = true;
            _attachDirty = true;
            continue;
        }
        // The sign is ignored, so mirroring an object does not build its shape again.
        if (glm::abs(t.LossyScale()) != c._builtScale) {
            ColliderChanged(c);
            continue;
        }
        if (!body) {
            PlaceOwnObject(c);
            continue;
        }
        Vector3 p;
        Quaternion q;
        RelativePose(t, body->GetTransform(), c._center, p, q);
        // Moving the body also changes the version of colliders below it, while their pose
        // relative to it stays the same. Without this check each such move would cause a rebuild.
        if (SamePose(p, q, c._localPosition, c._localRotation)) continue;
        c._localPosition = p;
        c._localRotation = q;
        if (c._isTrigger) {
            PlaceOwnObject(c);
        } else {
            body->_rebuild = true;
        }
    }
}

void PhysicsWorld::Flush() {
    // The order matters: refreshing the filters makes attachments dirty, and resolving attachments
    // marks bodies for the rebuild that follows.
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
        // A rebuild can shift the centre of mass, which PlaceOwnObject uses to place the triggers.
        SyncBodyTriggers(*b);
    }
}

// With nothing changed this only compares versions and flags, so calling it before each query is
// cheap.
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
        // Dropping the pairs removes their cached contacts, which belong to the place the body
        // left.
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(), _dispatcher.get());
        _dynamics->updateSingleAabb(b->_body.get());
        SyncBodyTriggers(*b);
    }
}

} // namespace Crashmoor
