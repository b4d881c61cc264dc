/*
 * Scatters tufts over a patch once, packs them into meshes, then bends and straightens single
 * tufts in place. Grow builds one shared tuft shape, sorts the accepted spots by grid cell and
 * records where each cell's tufts begin. LateUpdate visits the cells near each car, asks LeanOf
 * for the angle and rewrites changed tufts through WriteTuft and Pose. The tuft order, _cellStart
 * and the vertex offsets depend on one sort, so none may change alone. Roots and rotation are
 * captured while growing, so the field must stay where it grew.
 */
#include "effects/GrassField.h"

#include "effects/GrassTrampleFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Crashmoor {
namespace {

// The shades of the field: across, from colour A to colour B (one column per tuft's tone);
// up, from a dark root to a sunlit tip.
constexpr int SHADES = 8;

std::shared_ptr<Texture2D> MakeShades(const Color& a, const Color& b) {
    auto t = std::make_shared<Texture2D>(SHADES, SHADES);
    for (int y = 0; y < SHADES; ++y)
        for (int x = 0; x < SHADES; ++x) {
            const float tone = static_cast<float>(x) / (SHADES - 1), up = static_cast<float>(y) / (SHADES - 1);
            // Brightness runs from 0.55 at the root to 1.1 at the tip, so bright colours can pass
            // 1 and are clamped below. The factor scales alpha too, which is why alpha is set back
            // to 1.
            Color c = glm::mix(a, b, tone) * (0.55f + 0.55f * up);
            c.a = 1.0f;
            t->SetPixel(x, y, glm::clamp(c, Color(0.0f), Color(1.0f)));
        }
    return t;
}

// Maps 0..1 onto texel centres: 0 gives 0.5 / 8 = 0.0625 and 1 gives 7.5 / 8 = 0.9375, so
// filtering does not blend in the opposite edge of the texture.
float ShadeCoordinate(float f) { return (std::clamp(f, 0.0f, 1.0f) * (SHADES - 1) + 0.5f) / SHADES; }

} // namespace

void GrassField::Describe(Fields<GrassField>& f) {
    CM_FIELD(f, _size);
    CM_FIELD(f, _count).Range(0, 5000);
    CM_FIELD(f, _seed);
    CM_FIELD(f, _bladeSize);
    CM_FIELD(f, _colorA);
    CM_FIELD(f, _colorB);
    CM_FIELD(f, _trampleRadius);
    CM_FIELD(f, _maxBend);
    CM_FIELD(f, _clearings);
}

// Sums a push away from each valid trampler, weighted from 1 at its centre to 0 at the radius, and
// caps the total at 1. With radius 2.4 and maxBend 75, one car 1.2 metres away weighs 0.5 and
// gives 37.5 degrees. Equal pushes from opposite sides cancel and leave the tuft upright. The axis
// is written only when the result is a lean.
float GrassField::LeanOf(const Vector3& tuft, const Vector4* positions, int count, float radius, float maxBend, Vector3& axis) {
    if (radius <= 0.0f) return 0.0f;
    Vector2 push(0.0f);
    for (int i = 0; i < count; ++i) {
        if (positions[i].w == 0.0f) continue;
        const Vector2 away(tuft.x - positions[i].x, tuft.z - positions[i].z);
        const float d2 = glm::dot(away, away);
        if (d2 >= radius * radius) continue;
        const float d = std::sqrt(d2);
        // A car right on the root gives no direction to divide out, so +x is used.
        const Vector2 dir = d > 1e-4f ? away / d : Vector2(1.0f, 0.0f);
        push += dir * (1.0f - d / radius);
    }
    const float strength = glm::length(push);
    if (strength <= 1e-4f) return 0.0f;
    const Vector2 dir = push / strength;
    // Leaning towards dir: turn about the horizontal axis at right angles to it.
    axis = glm::normalize(glm::cross(Vec3::Up, Vector3(dir.x, 0.0f, dir.y)));
    return maxBend * std::min(1.0f, strength);
}

void GrassField::Start() {
    // Grass is only seen: a run with no renderer makes none.
    if (s_enabled && GetWorld().GetSystem<RenderSystem>()) Grow();
}

void GrassField::Grow() {
    // Start and a direct call can both get here; a second growth would append a duplicate set of
    // tufts and meshes.
    if (_grown) return;
    _grown = true;
    uint32_t state = static_cast<uint32_t>(_seed) * 2654435761u + 1u;
    auto next = [&state] {
        // Unsigned arithmetic wraps, so a seed gives the same sequence each run. Dropping the low
        // 8 bits leaves 24, which a float holds exactly, and dividing by 2^24 keeps the result
        // below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    MeshShape shape;
    shape.kind = MeshKind::Wedge;
    shape.size = _bladeSize;
    shape.center = Vector3(0.0f, 0.0f, _bladeSize.z * 0.5f); // the tuft's root at its origin
    const MeshData blade = MeshBuilder::Build(shape);
    // A tuft is a few blades from one root: the tallest upright, the others splayed out
    // round it, shorter and narrower. The wedge narrows along its length to a sharp edge:
    // stood on its back, it is a blade.
    const Quaternion tipUp = AngleAxis(-90.0f, Vec3::Right);
    struct Splay {
        float yaw, tilt, length, width;
    };
    constexpr Splay SPLAYS[] = {{0.0f, 4.0f, 1.0f, 1.0f}, {125.0f, 16.0f, 0.8f, 0.8f}, {-120.0f, 20.0f, 0.68f, 0.75f}};
    _blade.clear();
    _bladeIndices.clear();
    for (const Splay& sp : SPLAYS) {
        // Applied right to left: stand the wedge up, tilt it sideways, then yaw it, so the three
        // blades fall in different directions round the root.
        const Quaternion r = AngleAxis(sp.yaw, Vec3::Up) * AngleAxis(sp.tilt, Vec3::Forward) * tipUp;
        const Vector3 scale(1.0f, sp.width, sp.length);
        // The face the blade stands on is never seen: left out.
        std::vector<int> at(blade.vertices.size(), -1);
        for (size_t k = 0; k + 2 < blade.indices.size(); k += 3) {
            // The largest tilt, 20 degrees, still turns the base normal to about -0.94. A tilt
            // beyond about 25 degrees would keep that face.
            if ((r * blade.vertices[blade.indices[k]].normal).y < -0.9f) continue;
            for (size_t c = k; c < k + 3; ++c) {
                const uint16_t i = blade.indices[c];
                if (at[i] < 0) {
                    at[i] = static_cast<int>(_blade.size());
                    const MeshVertex& v = blade.vertices[i];
                    // Normals are divided by the scale that positions are multiplied by, which
                    // keeps them at right angles to the stretched faces.
                    _blade.push_back(MeshVertex{r * (v.position * scale), SafeNormalize(r * (v.normal / scale)), v.uv});
                }
                _bladeIndices.push_back(static_cast<uint16_t>(at[i]));
            }
        }
    }
    const int bladeVertices = static_cast<int>(_blade.size());
    // Also keeps the division of MAX_VERTICES below from dividing by zero.
    if (bladeVertices == 0) return;
    const Transform& field = GetTransform();
    _fieldRotation = field.Rotation();

    // Cells at least as wide as the trample radius mean a car touches at most three along each
    // side. The 0.5 floor keeps a zero radius from dividing by zero. A 60 metre side with radius
    // 2.4 gives 25 cells.
    _cellSize = std::max(_trampleRadius, 0.5f);
    _cellsX = std::max(1, static_cast<int>(std::ceil(std::max(_size.x, 0.0f) / _cellSize)));
    _cellsZ = std::max(1, static_cast<int>(std::ceil(std::max(_size.y, 0.0f) / _cellSize)));
    auto cellOf = [this](const Vector3& local) {
        // Local coordinates are centred on the object, so half the size is added first; the clamp
        // keeps a root on the far edge in the last cell.
        const int cx = std::clamp(static_cast<int>(std::floor((local.x + _size.x * 0.5f) / _cellSize)), 0, _cellsX - 1);
        const int cz = std::clamp(static_cast<int>(std::floor((local.z + _size.y * 0.5f) / _cellSize)), 0, _cellsZ - 1);
        return cz * _cellsX + cx;
    };

    struct Seed {
        Tuft tuft;
        float tone;
        int cell;
    };
    std::vector<Seed> seeds;
    seeds.reserve(static_cast<size_t>(std::max(_count, 0)));
    int attempts = 0;
    // Four tries per wanted tuft, so clearings that cover the whole patch end the loop with fewer
    // tufts instead of running forever.
    while (static_cast<int>(seeds.size()) < _count && attempts++ < _count * 4) {
        const Vector3 local((next() - 0.5f) * _size.x, 0.0f, (next() - 0.5f) * _size.y);
        bool clear = true;
        for (const Vector3& c : _clearings) {
            // A clearing holds x, z and radius in its x, y and z, so c.y is compared with local.z.
            const float dx = local.x - c.x, dz = local.z - c.y;
            if (dx * dx + dz * dz < c.z * c.z) clear = false;
        }
        // Drawn before the clearing test, so a rejected spot uses up as many numbers as an
        // accepted one and later spots do not shift when a clearing is added.
        const float yaw = next() * 360.0f, tone = next(), height = 0.75f + 0.5f * next();
        if (!clear) continue;
        Tuft t;
        t.local = local;
        t.world = field.TransformPoint(local);
        t.upright = AngleAxis(yaw, Vec3::Up);
        t.height = height;
        seeds.push_back(Seed{t, tone, cellOf(local)});
    }
    // Neighbours in the field are neighbours in the mesh, so a car's tufts are a few short
    // runs of vertices.
    std::stable_sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.cell < b.cell; });
    // Counts go one slot up and are then summed: cells holding 2, 0 and 3 tufts give starts 0, 2,
    // 2, 5. The extra last entry closes the last cell's range.
    _cellStart.assign(static_cast<size_t>(_cellsX * _cellsZ + 1), 0);
    for (const Seed& s : seeds) ++_cellStart[static_cast<size_t>(s.cell) + 1];
    for (size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];

    const int perMesh = DynamicMesh::MAX_VERTICES / bladeVertices;
    _tufts.reserve(seeds.size());
    // A tuft is listed at most once, so LateUpdate can push without allocating.
    _bent.reserve(seeds.size());
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    auto material = std::make_shared<Material>();
    material->SetTexture("_MainTex", MakeShades(_colorA, _colorB));
    // Turns the gathered vertices into one child object with its mesh. The vectors were moved
    // from, so they are cleared before being filled again.
    auto flush = [&] {
        if (vertices.empty()) return;
        auto mesh = std::make_shared<DynamicMesh>(std::move(vertices), std::move(indices));
        GameObject* o = GetWorld().CreateObject("GrassMesh", &GetGameObject());
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetDynamicMesh(mesh);
        r->SetSharedMaterial(material);
        r->SetCastShadows(false);
        _meshes.push_back(std::move(mesh));
        vertices.clear();
        indices.clear();
    };
    for (const Seed& s : seeds) {
        if (!vertices.empty() && static_cast<int>(vertices.size()) + bladeVertices > perMesh * bladeVertices) flush();
        Tuft t = s.tuft;
        // The index the next flush will give this mesh; firstVertex counts from the start of that
        // mesh, which keeps the indices within 16 bits.
        t.chunk = static_cast<int>(_meshes.size());
        t.firstVertex = static_cast<int>(vertices.size());
        for (uint16_t i : _bladeIndices) indices.push_back(static_cast<uint16_t>(t.firstVertex + i));
        for (const MeshVertex& v : _blade) {
            // Height is measured against the full blade, so the shorter side blades stop partway
            // up the shade ramp. Position and normal are placeholders for Pose, which leaves the
            // texture coordinates alone.
            const float up = _bladeSize.z > 0.0f ? v.position.y / _bladeSize.z : 0.0f;
            vertices.push_back(MeshVertex{Vector3(0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector2(ShadeCoordinate(s.tone), ShadeCoordinate(up))});
        }
        _tufts.push_back(t);
        // Upright now: written straight into the vertices the mesh is about to be made from.
        Pose(t, 0.0f, t.axis, vertices.data() + t.firstVertex);
    }
    flush();
}

// Rebuilds the vertices from the rest shape each time, so repeated bending gathers no error. The
// lean is applied after the rest rotation, about an axis in the field's frame, and the root stays
// in place.
void GrassField::Pose(const Tuft& tuft, float lean, const Vector3& localAxis, MeshVertex* v) const {
    const glm::mat3 turn = glm::mat3_cast(lean > 0.0f ? AngleAxis(lean, localAxis) * tuft.upright : tuft.upright);
    // Taller or shorter tufts: positions stretched up, normals the other way (the shader
    // normalises them, so they need not be unit length).
    const glm::mat3 place(turn[0], turn[1] * tuft.height, turn[2]);
    const glm::mat3 facing(turn[0], turn[1] / tuft.height, turn[2]);
    for (size_t i = 0; i < _blade.size(); ++i) {
        v[i].position = tuft.local + place * _blade[i].position;
        v[i].normal = facing * _blade[i].normal;
    }
}

void GrassField::WriteTuft(Tuft& tuft, float lean, const Vector3& localAxis) {
    // When Edit returns null the vertices are left alone, while lean and axis are recorded either
    // way.
    MeshVertex* v = _meshes[static_cast<size_t>(tuft.chunk)]->Edit(tuft.firstVertex, static_cast<int>(_blade.size()));
    tuft.lean = lean;
    tuft.axis = localAxis;
    if (v != nullptr) Pose(tuft, lean, localAxis, v);
}

void GrassField::LateUpdate() {
    if (_tufts.empty()) return;
    Ref<GrassTrampleFeature> feature = GrassTrampleFeature::Current();
    // Gathers the positions now, so they are this frame's whichever component's LateUpdate runs
    // first. Without a feature the count is 0 and all bent tufts spring back.
    if (feature) feature->Refresh();
    const GrassTrampleFeature::Globals& in = GrassTrampleFeature::GlobalInputs();
    const int count = feature ? in.count : 0;
    // Raised before use: tufts start with seen at 0, which must not match the first frame.
    ++_frame;
    const Quaternion toLocal = glm::inverse(_fieldRotation);
    const Transform& field = GetTransform();
    // The tufts within reach of some car: lean them as all the cars together push them.
    for (int c = 0; c < count; ++c) {
        if (in.positions[static_cast<size_t>(c)].w == 0.0f) continue;
        const Vector3 at = field.InverseTransformPoint(Vector3(in.positions[static_cast<size_t>(c)]));
        const float r = _trampleRadius;
        // A car off the patch leaves the first cell beyond the last, so the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor((at.x - r + _size.x * 0.5f) / _cellSize)));
        const int x1 = std::min(_cellsX - 1, static_cast<int>(std::floor((at.x + r + _size.x * 0.5f) / _cellSize)));
        const int z0 = std::max(0, static_cast<int>(std::floor((at.z - r + _size.y * 0.5f) / _cellSize)));
        const int z1 = std::min(_cellsZ - 1, static_cast<int>(std::floor((at.z + r + _size.y * 0.5f) / _cellSize)));
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx) {
                const int cell = cz * _cellsX + cx;
                for (int i = _cellStart[static_cast<size_t>(cell)]; i < _cellStart[static_cast<size_t>(cell) + 1]; ++i) {
                    Tuft& t = _tufts[static_cast<size_t>(i)];
                    // Cells of nearby cars overlap, and LeanOf already adds up all cars, so one
                    // look per frame is enough.
                    if (t.seen == _frame) continue;
                    t.seen = _frame;
                    Vector3 axis(1.0f, 0.0f, 0.0f);
                    const float lean = LeanOf(t.world, in.positions.data(), count, _trampleRadius, _maxBend, axis);
                    if (lean > 0.0f) {
                        // LeanOf works in world space, the vertices in the field's frame. The dot
                        // limit 0.99996 is the cosine of about half a degree, and comparing with
                        // the last written pose lets slow changes add up until they are sent.
                        const Vector3 localAxis = toLocal * axis;
                        // A car standing still or creeping leaves its tufts as they are (half a
                        // degree is not seen): nothing to send.
                        if (!t.bent || std::fabs(lean - t.lean) > 0.5f || glm::dot(localAxis, t.axis) < 0.99996f)
                            WriteTuft(t, lean, localAxis);
                        if (!t.bent) {
                            t.bent = true;
                            _bent.push_back(i);
                        }
                    } else if (t.bent) {
                        // Only the flag is cleared here; the loop at the end takes the tuft out of
                        // _bent.
                        WriteTuft(t, 0.0f, t.axis);
                        t.bent = false;
                    }
                }
            }
    }
    // The rest spring back.
    for (size_t k = 0; k < _bent.size();) {
        Tuft& t = _tufts[static_cast<size_t>(_bent[k])];
        if (t.bent && t.seen != _frame) {
            WriteTuft(t, 0.0f, t.axis);
            t.bent = false;
        }
        if (t.bent) {
            ++k;
        } else {
            // The last entry fills the gap and k stays put, so the moved entry is examined next.
            _bent[k] = _bent.back();
            _bent.pop_back();
        }
    }
}

} // namespace Crashmoor
