/*
 * Turns a PhysicsMesh into a Bullet shape, either a convex hull or a triangle mesh, with the scale
 * baked into the vertices. BuildShape chooses between the two, checking the indices before any
 * triangles are handed to Bullet. The setters store their value first and then call ShapeChanged.
 * The stored mesh stays unscaled, so each build and each Volume call starts from the same data.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

namespace Crashmoor {
namespace {

constexpr float HULL_MARGIN = 0.01f;

// A triangle mesh shape that owns its (scaled) vertex and index arrays.
class OwnedTriangleMesh : public btBvhTriangleMeshShape {
public:
    // The vectors move into the heap block before their addresses are taken, because Bullet keeps
    // these pointers and does not copy the data.
    static std::unique_ptr<OwnedTriangleMesh> Make(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
        auto arrays = std::make_unique<Arrays>();
        arrays->vertices = std::move(vertices);
        arrays->indices = std::move(indices);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(arrays->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(arrays->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(arrays->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(arrays->vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays->mesh.addIndexedMesh(part, PHY_INTEGER);
        return std::unique_ptr<OwnedTriangleMesh>(new OwnedTriangleMesh(std::move(arrays)));
    }

private:
    struct Arrays {
        std::vector<Vector3> vertices;
        std::vector<uint32_t> indices;
        btTriangleIndexVertexArray mesh;
    };
    // The base is initialised before _arrays, so it reads the mesh address while the parameter
    // still owns the block; the later move leaves that address unchanged.
    explicit OwnedTriangleMesh(std::unique_ptr<Arrays> arrays)
        : btBvhTriangleMeshShape(&arrays->mesh, true, true), _arrays(std::move(arrays)) {}
    std::unique_ptr<Arrays> _arrays;
};

// With 4 vertices, indices 0 to 3 pass and 4 fails; 7 indices fail as an incomplete triangle.
bool ValidTriangles(const PhysicsMesh& mesh) {
    if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) return false;
    return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [&](uint32_t i) { return i < mesh.vertices.size(); });
}

} // namespace

void MeshCollider::SetMesh(PhysicsMesh mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale) const {
    if (_mesh.vertices.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the last point.
    for (const Vector3& v : _mesh.vertices) hull->addPoint(ToBullet(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildTriangles(const Vector3& scale) const {
    std::vector<Vector3> vertices(_mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = _mesh.vertices[i] * scale;
    return OwnedTriangleMesh::Make(std::move(vertices), _mesh.indices);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, ShapeUse use) const {
    if (_convex || use != ShapeUse::Static) return BuildHull(scale);
    if (!ValidTriangles(_mesh)) {
        // An empty mesh skips the warning and gets the empty shape from BuildHull.
        if (!_mesh.vertices.empty())
            Log::Warning("mesh collider on '" + Name() + "' has no valid triangles; using its convex hull");
        return BuildHull(scale);
    }
    return BuildTriangles(scale);
}

// Volume of the scaled vertices' bounding box, not of the hull: extents 2, 1 and 3 give 6, and a
// flat mesh gives 0. Taking min and max after scaling keeps sizes non-negative under a mirrored
// scale.
float MeshCollider::Volume(const Vector3& scale) const {
    if (_mesh.vertices.empty()) return 0.0f;
    Vector3 min(_mesh.vertices[0] * scale), max(min);
    for (const Vector3& v : _mesh.vertices) {
        min = glm::min(min, v * scale);
        max = glm::max(max, v * scale);
    }
    const Vector3 size = max - min;
    return size.x * size.y * size.z;
}

} // namespace Crashmoor
