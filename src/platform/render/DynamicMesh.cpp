/*
 * Keeps a mesh's vertices on the CPU and records which stretches of them were handed out for
 * writing. Each successful Edit raises the version and joins a range, adds one, or marks the whole
 * mesh; ClearChanges empties the record and moves its base up to the current version.
 */
#include "platform/render/DynamicMesh.h"

#include <algorithm>
#include <atomic>

namespace Crashmoor {
namespace {
std::atomic<uint64_t> g_nextDynamicMeshId{1};
} // namespace

DynamicMesh::DynamicMesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _id(g_nextDynamicMeshId++) {
    if (_vertices.size() > static_cast<size_t>(MAX_VERTICES)) _vertices.resize(MAX_VERTICES);
    // Runs after the vertices are cut, so indices are tested against the final count.
    std::erase_if(_indices, [this](uint16_t i) { return i >= _vertices.size(); });
    // Whole triangles only: 8 indices become 6.
    _indices.resize(_indices.size() / 3 * 3);
    _ranges.reserve(MAX_RANGES);
    if (!_vertices.empty()) _min = _max = _vertices.front().position;
    for (const MeshVertex& v : _vertices) {
        _min = glm::min(_min, v.position);
        _max = glm::max(_max, v.position);
    }
}

MeshVertex* DynamicMesh::Edit(int first, int count) {
    if (first < 0 || count <= 0 || first + count > static_cast<int>(_vertices.size())) return nullptr;
    ++_version;
    if (!_allChanged) {
        // A range near one already marked joins it: sending a few unchanged vertices costs
        // less than another upload.
        Range* near = nullptr;
        // With vertices 0 to 99 marked, an edit starting at 228 still joins them and one at 229
        // does not.
        for (Range& r : _ranges)
            if (first <= r.first + r.count + MERGE_GAP && first + count + MERGE_GAP >= r.first) {
                near = &r;
                break;
            }
        if (near) {
            // The end is worked out before `first` moves, since the old count is relative to the
            // old start.
            const int end = std::max(near->first + near->count, first + count);
            near->first = std::min(near->first, first);
            near->count = end - near->first;
        } else if (static_cast<int>(_ranges.size()) < MAX_RANGES) {
            _ranges.push_back(Range{first, count});
        } else {
            _allChanged = true;
            _ranges.clear();
        }
    }
    return _vertices.data() + first;
}

void DynamicMesh::ClearChanges() {
    _ranges.clear();
    _allChanged = false;
    _changesBase = _version;
}

} // namespace Crashmoor
