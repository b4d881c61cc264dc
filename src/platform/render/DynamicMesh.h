#pragma once
// DynamicMesh: a mesh whose vertices the game rewrites on the CPU while it is drawn (a field
// of grass whose tufts bend where a car passes), drawn by a MeshRenderer in place of its
// procedural shape.
//
// The triangles (indices) are fixed when it is made; the vertices may change every frame.
// Edit(first, count) hands out vertices to rewrite and remembers the range, so the renderer
// sends only what changed to the GPU (ranges close together merge; past MAX_RANGES ranges in
// one frame the whole vertex buffer is sent). Nothing allocates after construction. At most
// 65,536 vertices (16-bit indices): a bigger mesh is several DynamicMeshes. Shared by
// std::shared_ptr between its owner and its MeshRenderer; the renderer keeps only the GPU
// copy, keyed by Id(), and drops it once the mesh is gone. Main thread only.

#include "platform/render/GraphicsDevice.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

class DynamicMesh {
public:
    static constexpr int MAX_VERTICES = 65536;
    static constexpr int MAX_RANGES = 64;
    // Ranges closer than this many vertices are sent as one.
    static constexpr int MERGE_GAP = 128;
    struct Range {
        int first;
        int count;
    };

    // Vertices beyond MAX_VERTICES and indices that point past the vertices are dropped.
    DynamicMesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices);
    DynamicMesh(const DynamicMesh&) = delete;
    DynamicMesh& operator=(const DynamicMesh&) = delete;

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint16_t>& Indices() const { return _indices; }
    // Vertices [first, first + count) to rewrite now; null (and nothing marked) when the
    // range is not inside the mesh.
    MeshVertex* Edit(int first, int count);

    uint64_t Id() const { return _id; }
    // Changes with every Edit.
    uint64_t Version() const { return _version; }
    // The changes since the version ChangesBase(): the ranges, or everything when AllChanged().
    uint64_t ChangesBase() const { return _changesBase; }
    bool AllChanged() const { return _allChanged; }
    const std::vector<Range>& ChangedRanges() const { return _ranges; }
    // Called once the GPU copy is up to date: changes are counted afresh from here.
    void ClearChanges();

    // Bounding box of the vertices as made (the rest pose).
    const Vector3& BoundsMin() const { return _min; }
    const Vector3& BoundsMax() const { return _max; }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Range> _ranges;
    uint64_t _id;
    uint64_t _version = 1;
    uint64_t _changesBase = 1;
    bool _allChanged = false;
    Vector3 _min{0.0f}, _max{0.0f};
};

} // namespace Crashmoor
