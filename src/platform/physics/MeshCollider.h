#pragma once
// MeshCollider: a collider made from a PhysicsMesh in the object's local space (scaled by
// the object's scale).
//
// Convex: the convex hull of the vertices. Not convex: the triangles themselves, which only
// a static collider can use (level geometry such as ramps); on a body or as a trigger such a
// mesh falls back to its convex hull. An empty mesh collides with nothing.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace Crashmoor {

template <class T>
class Fields;

class MeshCollider : public Collider {
public:
    const PhysicsMesh& Mesh() const { return _mesh; }
    void SetMesh(PhysicsMesh mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    static void Describe(Fields<MeshCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, ShapeUse use) const override;
    float Volume(const Vector3& scale) const override;

private:
    std::unique_ptr<btCollisionShape> BuildHull(const Vector3& scale) const;
    std::unique_ptr<btCollisionShape> BuildTriangles(const Vector3& scale) const;

    PhysicsMesh _mesh;
    bool _convex = false;
};

} // namespace Crashmoor
