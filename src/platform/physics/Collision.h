#pragma once
// Collision: what OnCollisionEnter and OnCollisionExit receive, seen from the receiving side.
//
// It names the other side (its collider, its rigid body if it has one, its object and
// transform), the total impulse the contact gave the receiver during the physics step that
// found it (newton-seconds; its length is the hit force of the game), the velocity of the
// receiver relative to the other body just before that step, and the contact points. An
// exit carries no points and no impulse.
//
// A Collision lives only for the duration of the hook call: copy what you need; keep the
// collider or body as a Ref.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

#include <cstddef>
#include <span>

namespace Crashmoor {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collision() = default;
    Collision(Ref<Collider> other, Ref<Rigidbody> otherBody, const Vector3& impulse, const Vector3& relativeVelocity,
              std::span<const ContactPoint> contacts)
        : _collider(other), _rigidbody(otherBody), _impulse(impulse), _relativeVelocity(relativeVelocity),
          _contacts(contacts) {}

    // The other collider, its body (null for a static collider), its object and transform.
    Collider* GetCollider() const;
    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;

    const Vector3& Impulse() const { return _impulse; }
    const Vector3& RelativeVelocity() const { return _relativeVelocity; }

    std::span<const ContactPoint> Contacts() const { return _contacts; }
    size_t ContactCount() const { return _contacts.size(); }
    const ContactPoint& GetContact(size_t index) const { return _contacts[index]; }

private:
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    Vector3 _impulse{0.0f};
    Vector3 _relativeVelocity{0.0f};
    std::span<const ContactPoint> _contacts;
};

} // namespace Crashmoor
