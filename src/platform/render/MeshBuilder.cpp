/*
 * Turns a MeshShape into vertices, indices and bounds. Build picks a shape function, which
 * describes the solid about the origin as convex polygons and hands each to Builder::Polygon.
 * Polygon works out the outward normal, texture coordinates and triangles, so the shape functions
 * need not care about winding, only that points go round the perimeter. Polygons share no
 * vertices, which gives flat shading with hard edges. Finish comes last, measures the bounds and
 * gives the data away.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/resources/FieldReader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Crashmoor {

void MeshShape::Describe(Fields<MeshShape>& f) {
    CM_FIELD(f, kind);
    CM_FIELD(f, size);
    CM_FIELD(f, center);
    CM_FIELD(f, bevel);
    CM_FIELD(f, segments);
    CM_FIELD(f, axis);
}

namespace {

class Builder {
public:
    Builder(const Vector3& size, const Vector3& center) : _half(size * 0.5f), _center(center) {}

    // A convex planar polygon of the solid; `inside` is a point inside the solid, so the
    // normal can be turned outward whatever order the points come in.
    void Polygon(std::vector<Vector3> points, const Vector3& inside) {
        if (points.size() < 3) return;
        const Vector3 centroid = Centroid(points);
        Vector3 normal{0.0f};
        // Each cross product is twice the area of one triangle around the centroid, so the sum
        // points along the face's normal and shrinks to nothing when the points coincide or lie on
        // a line; such a face is dropped below.
        for (size_t i = 0; i < points.size(); ++i)
            normal += glm::cross(points[i] - centroid, points[(i + 1) % points.size()] - centroid);
        if (glm::length(normal) < 1e-9f) return;
        normal = glm::normalize(normal);
        if (glm::dot(normal, centroid - inside) < 0.0f) {
            std::reverse(points.begin(), points.end());
            normal = -normal;
        }
        // Texture coordinates from the two axes across the face's main axis.
        const Vector3 an = glm::abs(normal);
        // Starts with the pair for a face looking along z (x, y); an x face takes (z, y) and a y
        // face (x, z).
        int ua = 0, va = 1;
        if (an.x >= an.y && an.x >= an.z) { ua = 2; va = 1; }
        else if (an.y >= an.z) { ua = 0; va = 2; }
        // Indices are 16-bit, so a mesh must stay within 65536 vertices. The largest cylinder, 64
        // segments, needs 2 × 64 for the caps and 64 × 4 for the sides: 384.
        const uint16_t base = static_cast<uint16_t>(_data.vertices.size());
        for (const Vector3& p : points) {
            MeshVertex v;
            v.position = p + _center;
            v.normal = normal;
            // Uses p before the centre is added, so the solid's extent maps to 0..1 wherever it
            // sits: with a half size of 2, p = 1 gives 0.5 + 1/4 = 0.75.
            v.uv = Vector2(0.5f + p[ua] / (2.0f * _half[ua]), 0.5f + p[va] / (2.0f * _half[va]));
            _data.vertices.push_back(v);
        }
        // The points now turn counter-clockwise about the outward normal (right-hand rule),
        // which the left-handed view shows clockwise on screen: emit the fan reversed.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            // A quad yields base, +2, +1 and then base, +3, +2.
            _data.indices.push_back(base);
            _data.indices.push_back(static_cast<uint16_t>(base + i + 1));
            _data.indices.push_back(static_cast<uint16_t>(base + i));
        }
    }

    // Moves the data out, so call it once, after the last Polygon. The bounds include the centre
    // offset, as they are taken from the finished vertices.
    MeshData Finish() {
        if (!_data.vertices.empty()) {
            _data.min = _data.max = _data.vertices[0].position;
            for (const MeshVertex& v : _data.vertices) {
                _data.min = glm::min(_data.min, v.position);
                _data.max = glm::max(_data.max, v.position);
            }
        }
        return std::move(_data);
    }

    const Vector3& Half() const { return _half; }

    static Vector3 Centroid(const std::vector<Vector3>& points) {
        Vector3 c{0.0f};
        for (const Vector3& p : points) c += p;
        return c / static_cast<float>(points.size());
    }

private:
    Vector3 _half;
    Vector3 _center;
    MeshData _data;
};

void BuildBox(Builder& b) {
    const Vector3 h = b.Half();
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<Vector3> pts;
            // The signs walk round the face; swapping the last two pairs would make the outline
            // cross itself.
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vector3 p;
                p[axis] = s * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                pts.push_back(p);
            }
            b.Polygon(std::move(pts), Vec3::Zero);
        }
    }
}

void BuildBevelBox(Builder& b, float bevel) {
    const Vector3 h = b.Half();
    // Stopping at 95% of the smallest half size keeps every flat face from collapsing: half sizes
    // (1, 0.5, 1) with bevel 0.6 give 0.475.
    const float bv = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    if (bv <= 1e-4f) {
        BuildBox(b);
        return;
    }
    // Each corner contributes three points, one on each of the faces that meet there.
    auto cornerPoint = [&](const Vector3& s, int face) {
        // Pulls the corner in by the bevel on all three axes, then pushes it back out to the face.
        // With half sizes of 1, bevel 0.1 and the all-positive corner, face 0 gets (1, 0.9, 0.9).
        Vector3 p = s * (h - Vector3(bv));
        p[face] = s[face] * h[face];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            std::vector<Vector3> face;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vector3 sign;
                sign[axis] = s;
                sign[u] = su;
                sign[v] = sv;
                face.push_back(cornerPoint(sign, axis));
            }
            b.Polygon(std::move(face), Vec3::Zero);
        }
        // The four edges running along `axis`: a strip between the faces u and v.
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                Vector3 lo, hi;
                lo[axis] = -1.0f;
                hi[axis] = 1.0f;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                // Two points on face u, then two on face v in the opposite direction, so the
                // outline does not cross itself.
                b.Polygon({cornerPoint(lo, u), cornerPoint(hi, u), cornerPoint(hi, v), cornerPoint(lo, v)}, Vec3::Zero);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vector3 s(sx, sy, sz);
                // The corner's three points close the gap left between three strips. Mirrored
                // corners wind the other way, which Polygon evens out.
                b.Polygon({cornerPoint(s, 0), cornerPoint(s, 1), cornerPoint(s, 2)}, Vec3::Zero);
            }
}

void BuildCylinder(Builder& b, int segments, int axis) {
    const Vector3 h = b.Half();
    const int n = std::clamp(segments, 3, 64);
    const int a = std::clamp(axis, 0, 2);
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    std::vector<Vector3> ring(n);
    for (int i = 0; i < n; ++i) {
        // The half step centres a flat side, not an edge, on the +u axis. With 4 segments the
        // angles are 45°, 135° and so on, so the sides lie square to the axes at about 0.707 of
        // the half size.
        const float t = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        Vector3 p{0.0f};
        p[u] = std::cos(t) * h[u];
        p[v] = std::sin(t) * h[v];
        ring[i] = p;
    }
    auto at = [&](int i, float s) {
        // The modulo lets the last side, which asks for point n, close onto point 0.
        Vector3 p = ring[i % n];
        p[a] = s * h[a];
        return p;
    };
    for (float s : {-1.0f, 1.0f}) {
        std::vector<Vector3> cap;
        for (int i = 0; i < n; ++i) cap.push_back(at(i, s));
        b.Polygon(std::move(cap), Vec3::Zero);
    }
    for (int i = 0; i < n; ++i) b.Polygon({at(i, -1.0f), at(i + 1, -1.0f), at(i + 1, 1.0f), at(i, 1.0f)}, Vec3::Zero);
}

// A triangular prism across x: `high` is the z side at full height (-1 back, +1 front).
void BuildPrism(Builder& b, float high) {
    const Vector3 h = b.Half();
    const float zh = high * h.z, zl = -high * h.z;
    // The centroid of the triangular section. The origin would not do here: it lies on the sloping
    // face, where the outward test in Polygon would come out as zero and decide nothing.
    const Vector3 inside(0.0f, -h.y / 3.0f, high * h.z / 3.0f);
    for (float sx : {-1.0f, 1.0f})
        b.Polygon({Vector3(sx * h.x, -h.y, zh), Vector3(sx * h.x, h.y, zh), Vector3(sx * h.x, -h.y, zl)}, inside);
    b.Polygon({Vector3(-h.x, -h.y, zh), Vector3(h.x, -h.y, zh), Vector3(h.x, -h.y, zl), Vector3(-h.x, -h.y, zl)}, inside);
    b.Polygon({Vector3(-h.x, -h.y, zh), Vector3(h.x, -h.y, zh), Vector3(h.x, h.y, zh), Vector3(-h.x, h.y, zh)}, inside);
    // The slope, from the top edge at zh down to the bottom edge at zl.
    b.Polygon({Vector3(-h.x, h.y, zh), Vector3(h.x, h.y, zh), Vector3(h.x, -h.y, zl), Vector3(-h.x, -h.y, zl)}, inside);
}

} // namespace

MeshData MeshBuilder::Build(const MeshShape& shape) {
    // The floor also catches zero and negative sizes; it keeps each half size at 0.0005 or more,
    // so the texture coordinate division in Polygon never meets zero.
    const Vector3 size = glm::max(shape.size, Vector3(0.001f));
    Builder b(size, shape.center);
    switch (shape.kind) {
    case MeshKind::Box: BuildBox(b); break;
    case MeshKind::BevelBox: BuildBevelBox(b, shape.bevel); break;
    case MeshKind::Cylinder: BuildCylinder(b, shape.segments, shape.axis); break;
    case MeshKind::Wedge: BuildPrism(b, -1.0f); break;
    case MeshKind::Ramp: BuildPrism(b, 1.0f); break;
    }
    return b.Finish();
}

} // namespace Crashmoor
