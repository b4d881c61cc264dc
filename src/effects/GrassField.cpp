#include "effects/GrassField.h"

#include "effects/GrassTrampleFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/FieldReader.h"

#include <cmath>
#include <cstdint>

namespace Crashmoor {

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

float GrassField::LeanOf(const Vector3& tuft, const Vector4* positions, int count, float radius, float maxBend, Vector3& axis) {
    if (radius <= 0.0f) return 0.0f;
    Vector2 push(0.0f);
    for (int i = 0; i < count; ++i) {
        if (positions[i].w == 0.0f) continue;
        const Vector2 away(tuft.x - positions[i].x, tuft.z - positions[i].z);
        const float d2 = glm::dot(away, away);
        if (d2 >= radius * radius) continue;
        const float d = std::sqrt(d2);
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
    if (_grown) return;
    _grown = true;
    uint32_t state = static_cast<uint32_t>(_seed) * 2654435761u + 1u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    MeshShape shape;
    shape.kind = MeshKind::Wedge;
    shape.size = _bladeSize;
    shape.center = Vector3(0.0f, 0.0f, _bladeSize.z * 0.5f); // the tuft's root at its origin
    // The wedge narrows along its length to a sharp edge: stood on its back, it is a blade.
    const Quaternion tipUp = AngleAxis(-90.0f, Vec3::Right);
    _tufts.reserve(static_cast<size_t>(_count));
    int attempts = 0;
    while (static_cast<int>(_tufts.size()) < _count && attempts++ < _count * 4) {
        const Vector3 local((next() - 0.5f) * _size.x, 0.0f, (next() - 0.5f) * _size.y);
        bool clear = true;
        for (const Vector3& c : _clearings) {
            const float dx = local.x - c.x, dz = local.z - c.y;
            if (dx * dx + dz * dz < c.z * c.z) clear = false;
        }
        const float yaw = next() * 360.0f, tone = next(), height = 0.75f + 0.5f * next();
        if (!clear) continue;
        GameObject* o = GetWorld().CreateObject("Tuft", &GetGameObject());
        Transform& t = o->GetTransform();
        t.SetLocalPosition(local);
        const Quaternion upright = AngleAxis(yaw, Vec3::Up) * tipUp;
        t.SetLocalRotation(upright);
        t.SetLocalScale(Vector3(1.0f, 1.0f, height));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetShape(shape);
        r->SetColor(glm::mix(_colorA, _colorB, tone));
        r->SetCastShadows(false);
        _tufts.push_back(Tuft{o, t.Position(), upright, false});
    }
}

void GrassField::LateUpdate() {
    if (_tufts.empty()) return;
    Ref<GrassTrampleFeature> feature = GrassTrampleFeature::Current();
    if (feature) feature->Refresh();
    const GrassTrampleFeature::Globals& in = GrassTrampleFeature::GlobalInputs();
    const int count = feature ? in.count : 0;
    _bentCount = 0;
    for (Tuft& tuft : _tufts) {
        Vector3 axis(1.0f, 0.0f, 0.0f);
        const float lean = count > 0 ? LeanOf(tuft.position, in.positions.data(), count, _trampleRadius, _maxBend, axis) : 0.0f;
        if (lean > 0.0f) {
            if (GameObject* o = tuft.object.Get()) o->GetTransform().SetLocalRotation(AngleAxis(lean, axis) * tuft.upright);
            tuft.bent = true;
            ++_bentCount;
        } else if (tuft.bent) {
            if (GameObject* o = tuft.object.Get()) o->GetTransform().SetLocalRotation(tuft.upright);
            tuft.bent = false;
        }
    }
}

} // namespace Crashmoor
