#pragma once
// RayCaster: the exact ray test behind Physics::Raycast and the wheels. Internal.
//
// Bullet's generic ray test against convex shapes stops within about a centimetre of the
// surface, which makes a suspension resting on a box jitter. Boxes and spheres, the shapes
// arenas and cars are made of, are intersected exactly here; other shapes (meshes, hulls,
// capsules) go through Bullet's own test. A ray that starts inside a box or sphere does not
// see it. Objects come from Bullet's broadphase; the filter says which objects and which
// colliders (by layer) the ray may see.

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace Crashmoor {

class Collider;
class Rigidbody;

struct RayFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool triggers = false;
    const Rigidbody* ignoreBody = nullptr; // every collider of this body is skipped
};

struct RayResult {
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    Collider* collider = nullptr;
    const btCollisionObject* object = nullptr;
};

// The closest hit between `from` and `to`; false when nothing is hit.
bool CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& filter, RayResult& hit);

} // namespace Crashmoor
