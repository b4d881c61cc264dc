#pragma once
// Registers the physics components (Rigidbody, the colliders, WheelCollider) with the
// component registry, so templates can name them and set their authored fields by their
// field names ("_mass", "_size", "_isTrigger", ...). Idempotent.

namespace Crashmoor {
void RegisterPhysicsTypes();
} // namespace Crashmoor
