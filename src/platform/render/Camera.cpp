/*
 * Turns a camera's pose, field of view and clip planes into view and projection matrices, and maps
 * points between the world and the screen. One screen size is shared by every camera, so a call to
 * SetScreenSize changes the aspect, the projection and both point conversions together. Enabling a
 * camera puts it in the live list that Main() searches; disabling or destroying it takes it out.
 */
#include "platform/render/Camera.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/LiveList.h"
#include "platform/resources/FieldReader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Crashmoor {
namespace {
Vector2 g_screen{1280.0f, 720.0f};
}

void Camera::Describe(Fields<Camera>& f) {
    CM_FIELD(f, _fieldOfView);
    CM_FIELD(f, _nearClip);
    CM_FIELD(f, _farClip);
    CM_FIELD(f, _depth);
    CM_FIELD(f, _zenithColor);
    CM_FIELD(f, _horizonColor);
    CM_FIELD(f, _groundColor);
    CM_FIELD(f, _fogStart);
    CM_FIELD(f, _fogEnd);
}

void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _nearClip = std::max(nearClip, 0.001f);
    // Far is held beyond the near plane settled just above, so the depth range is not zero: (5, 2)
    // gives 5 and 5.001.
    _farClip = std::max(farClip, _nearClip + 0.001f);
}

float Camera::Aspect() const { return g_screen.x / std::max(g_screen.y, 1.0f); }

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Vector3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClip, _farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    return Vector3((ndc.x * 0.5f + 0.5f) * g_screen.x, (ndc.y * 0.5f + 0.5f) * g_screen.y, view.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const Vector2 ndc(screen.x / g_screen.x * 2.0f - 1.0f, screen.y / g_screen.y * 2.0f - 1.0f);
    // At depth z the view is z * tanHalf high from centre to edge: 60 degrees at 10 metres gives
    // about 5.77.
    const Vector3 local(ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    // The view matrix carries no scale, so the object's scale is divided out before its transform
    // is applied.
    return GetTransform().TransformPoint(local / GetTransform().LossyScale());
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    World* world = World::Current();
    for (Camera* c : LiveList<Camera>::Items())
        if (&c->GetWorld() == world && (!best || c->_depth > best->_depth)) best = c;
    return best;
}

Vector2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(int width, int height) {
    g_screen = Vector2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

Camera::~Camera() { LiveList<Camera>::Remove(this); }
void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

} // namespace Crashmoor
