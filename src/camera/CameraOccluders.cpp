/*
 * Walks a level once, turning its drawn pieces into oriented boxes, then answers ray questions
 * about them. Build comes first and sorts each box as wall, thin prop or solid; the later queries
 * rest on Box::Cast. Walls are kept twice: ClearDistance and InsideArena read the raised copy,
 * LineBlocked the real one. FadeThinProps sets the hidden flags that LineBlocked reads, so that
 * answer depends on the last fade.
 */
#include "camera/CameraOccluders.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <limits>

namespace Crashmoor {
namespace {

// Walls rise this far above and below their middle for the camera: without end, in effect.
constexpr float BOUND_HALF_HEIGHT = 1.0e4f;
// Pieces flatter than this (painted lines, the centre circle) hide nothing.
constexpr float FLAT_HEIGHT = 0.05f;

CameraOccluders::Box BoxOf(const MeshRenderer& renderer) {
    const Transform& t = renderer.GetTransform();
    const MeshShape& shape = renderer.Shape();
    CameraOccluders::Box box;
    box.centre = t.TransformPoint(shape.center);
    box.rotation = t.Rotation();
    box.half = 0.5f * shape.size * t.LossyScale();
    // Full height at the high end (+z for a ramp, -z for a wedge), down to the floor at the other.
    if (shape.kind == MeshKind::Ramp || shape.kind == MeshKind::Wedge) {
        const float high = shape.kind == MeshKind::Ramp ? 1.0f : -1.0f;
        // Normal of the plane through the box's diagonal. With half.y 1 and half.z 2 a ramp gets
        // (0, 2, -1) before normalizing: its surface is at y = 1 for z = 2 and at y = -1 for z =
        // -2.
        box.slope = SafeNormalize(Vector3(0.0f, box.half.z, -high * box.half.y));
    }
    return box;
}

// A skipped object takes its whole subtree with it, since Build never pushes it and so never
// reaches its children.
bool Skipped(const GameObject& object) {
    // The cars (driven there under the level) and anything else with a body move; the level's
    // gadgets move and throw: none of them is part of the standing arena.
    return object.IsDestroyed() || !object.ActiveInHierarchy() || object.Name() == "Active" ||
           object.GetComponent<Rigidbody>() != nullptr;
}

} // namespace

float CameraOccluders::Box::Cast(const Vector3& origin, const Vector3& direction, float length, float margin) const {
    const Quaternion inverse = glm::inverse(rotation);
    const Vector3 o = inverse * (origin - centre);
    const Vector3 d = inverse * direction;
    const Vector3 h = half + Vector3(margin);
    // The ray is inside while enter <= t <= leave, and each pair of sides narrows that span.
    // Starting enter at 0 makes an origin inside return 0. From z = -10 along +z with h.z = 2 the
    // sides give 8 and 12, so the result is 8.
    float enter = 0.0f, leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of sides: there is nothing to divide by, and the ray misses unless
        // it already lies between them.
        if (std::fabs(d[axis]) < 1e-8f) {
            if (std::fabs(o[axis]) > h[axis]) return -1.0f;
            continue;
        }
        float t0 = (-h[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    if (slope != Vec3::Zero) {
        // The slope is one more plane, moved out by margin: above + t * rate must stay <= 0.
        // Heading outwards it limits leave, heading inwards it limits enter.
        const float above = glm::dot(slope, o) - margin;
        const float rate = glm::dot(slope, d);
        if (std::fabs(rate) < 1e-8f) {
            if (above > 0.0f) return -1.0f;
        } else if (rate > 0.0f) {
            leave = std::min(leave, -above / rate);
        } else {
            enter = std::max(enter, -above / rate);
        }
        if (enter > leave) return -1.0f;
    }
    return enter;
}

bool CameraOccluders::Box::Contains(const Vector3& point, float margin) const {
    const Vector3 p = glm::inverse(rotation) * (point - centre);
    return std::fabs(p.x) <= half.x + margin && std::fabs(p.y) <= half.y + margin && std::fabs(p.z) <= half.z + margin &&
           glm::dot(slope, p) <= margin;
}

void CameraOccluders::Clear() {
    // Must run before _thin is emptied: afterwards nothing here knows which renderers were
    // switched off, and they would stay invisible.
    ShowThinProps();
    _solid.clear();
    _walls.clear();
    _bounds.clear();
    _thin.clear();
}

void CameraOccluders::Build(const GameObject& level) {
    Clear();
    _centre = level.GetTransform().Position();
    if (const GameObject* centre = level.Find("Centre")) _centre = centre->GetTransform().Position();
    // With no floor found, the height test in InsideArena then never rejects an eye.
    _floorTop = -std::numeric_limits<float>::infinity();
    if (const GameObject* floor = level.Find("Floor"))
        if (const MeshRenderer* r = floor->GetComponent<MeshRenderer>()) {
            const Box box = BoxOf(*r);
            _floorTop = box.centre.y + box.half.y;
        }
    // Depth first, so that the order (and every cast) is the same on every run.
    struct Walk {
        const GameObject* object;
        bool wall;
    };
    std::vector<Walk> stack{{&level, false}};
    while (!stack.empty()) {
        const Walk at = stack.back();
        stack.pop_back();
        // Pushed last to first so that they are popped first to last. Wall status is handed down
        // to everything below "Walls".
        for (size_t i = at.object->ChildCount(); i-- > 0;) {
            const GameObject* child = at.object->Child(i);
            if (child && !Skipped(*child)) stack.push_back({child, at.wall || child->Name() == "Walls"});
        }
        if (at.object == &level) continue;
        MeshRenderer* renderer = at.object->GetComponent<MeshRenderer>();
        if (!renderer || renderer->GetDynamicMesh()) continue;
        const Box box = BoxOf(*renderer);
        if (2.0f * box.half.y < FLAT_HEIGHT) continue;
        if (at.wall) {
            _walls.push_back(box);
            Box bound = box;
            bound.half.y = BOUND_HALF_HEIGHT;
            _bounds.push_back(bound);
        } else if (2.0f * std::max(box.half.x, box.half.z) <= THIN_WIDTH &&
                   std::fabs((box.rotation * Vec3::Up).y) > 0.99f) {
            // Here at most 1.5 m across and within about 8 degrees of upright (cosine above 0.99);
            // a pole leaning further counts as solid and stops the camera.
            _thin.push_back({box, renderer, false});
        } else {
            _solid.push_back(box);
        }
    }
}

float CameraOccluders::ClearDistance(const Vector3& origin, const Vector3& direction, float length, float radius) const {
    float clear = length;
    auto stopAt = [&](const std::vector<Box>& boxes) {
        for (const Box& box : boxes) {
            // An origin already inside a grown box gives 0, which means no room at all in this
            // direction.
            const float t = box.Cast(origin, direction, clear, radius);
            if (t >= 0.0f) clear = std::min(clear, t);
        }
    };
    stopAt(_bounds);
    stopAt(_solid);
    return clear;
}

bool CameraOccluders::LineBlocked(const Vector3& eye, const Vector3& point) const {
    const Vector3 line = point - eye;
    const float length = glm::length(line);
    if (length < 1e-4f) return false;
    const Vector3 direction = line / length;
    auto blocks = [&](const Box& box) {
        const float t = box.Cast(eye, direction, length, 0.0f);
        return t >= 0.0f && t < length;
    };
    // The walls at their real height, so a view over the top of a low wall is not blocked.
    for (const Box& box : _walls)
        if (blocks(box)) return true;
    for (const Box& box : _solid)
        if (blocks(box)) return true;
    for (const Thin& thin : _thin)
        if (!thin.hidden && blocks(thin.box)) return true;
    return false;
}

bool CameraOccluders::InsideArena(const Vector3& eye) const {
    if (eye.y < _floorTop) return false;
    // Level with the eye, so the line is horizontal and meets the raised bounds even when the eye
    // is above the real top of the wall.
    const Vector3 from(_centre.x, eye.y, _centre.z);
    const Vector3 line = eye - from;
    const float length = glm::length(line);
    if (length < 1e-4f) return true;
    for (const Box& bound : _bounds) {
        const float t = bound.Cast(from, line / length, length, 0.0f);
        if (t >= 0.0f && t <= length) return false;
    }
    return true;
}

void CameraOccluders::FadeThinProps(const Vector3& eye, const Vector3& focus, float radius) {
    const Vector3 line = focus - eye;
    const float length = glm::length(line);
    for (Thin& thin : _thin) {
        // Also settles the case of eye and focus nearly coinciding, where there is no direction to
        // cast along.
        bool inTheWay = thin.box.Contains(eye, radius);
        if (!inTheWay && length > 1e-4f) {
            const float t = thin.box.Cast(eye, line / length, length, radius);
            inTheWay = t >= 0.0f && t < length;
        }
        if (inTheWay == thin.hidden) continue;
        thin.hidden = inTheWay;
        if (MeshRenderer* r = thin.renderer.Get()) r->SetEnabled(!inTheWay);
    }
}

void CameraOccluders::ShowThinProps() {
    for (Thin& thin : _thin) {
        if (!thin.hidden) continue;
        thin.hidden = false;
        if (MeshRenderer* r = thin.renderer.Get()) r->SetEnabled(true);
    }
}

} // namespace Crashmoor

