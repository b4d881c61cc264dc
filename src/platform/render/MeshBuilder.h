#pragma once
// MeshBuilder: turns a MeshShape into triangles (CPU only, no device needed).
//
// The result is a flat-shaded triangle list with outward normals and counter-clockwise
// front faces on screen under the game's left-handed view (the renderer culls back faces), at most 65,535 vertices
// (16-bit indices). Degenerate sizes (zero or negative) are raised to 1 mm, and cylinder
// segments are kept within [3, 64], so no content value breaks the mesh.

#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshShape.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Bounding box of the vertices.
    Vector3 min{0.0f};
    Vector3 max{0.0f};
};

class MeshBuilder {
public:
    static MeshData Build(const MeshShape& shape);
};

} // namespace Crashmoor
