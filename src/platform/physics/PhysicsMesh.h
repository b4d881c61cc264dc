#pragma once
// PhysicsMesh: the geometry a MeshCollider is made from, in the collider object's local
// space (metres): vertices, and for triangle meshes three indices per triangle. A convex
// collider uses only the vertices (their convex hull).

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;

    static void Describe(Fields<PhysicsMesh>& f);
};

} // namespace Crashmoor
