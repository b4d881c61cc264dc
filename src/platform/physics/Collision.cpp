/*
 * Looks up the other side through its refs on each call; object and transform come from the
 * collider, so both are null when that ref yields null.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Crashmoor {

Collider* Collision::GetCollider() const { return _collider.Get(); }
Rigidbody* Collision::GetRigidbody() const { return _rigidbody.Get(); }

GameObject* Collision::GetGameObject() const {
    Collider* c = _collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    Collider* c = _collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

} // namespace Crashmoor
