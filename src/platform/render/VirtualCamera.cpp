/*
 * Moves a camera rig after its follow target and places the rendering camera from it. Awake takes
 * the starting pose, lens and yaw from the scene; LateUpdate then works in a fixed order: lens,
 * rig, wanted camera place, final place and aim. The rig has to move first, because the wanted
 * place is computed through its transform.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/FieldReader.h"

#include <cmath>

namespace Crashmoor {

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
    CM_FIELD(f, _camera);
    CM_FIELD(f, _positionDamping);
    CM_FIELD(f, _yawDamping);
    CM_FIELD(f, _fieldOfView);
    CM_FIELD(f, _snapDistance);
}

Camera* VirtualCamera::GetCamera() const { return _camera.Get(); }

void VirtualCamera::Awake() {
    // A camera set by the authored field is kept; otherwise the first one found among the children
    // is used.
    if (!_camera) _camera = GetGameObject().GetComponentInChildren<Camera>(true);
    if (Camera* c = _camera.Get()) {
        _cameraLocalPosition = c->GetTransform().LocalPosition();
        _fieldOfView = c->FieldOfView();
    }
    _yaw = GetTransform().EulerAngles().y;
}

namespace {
// Share of the gap to close in this step. With damping 0.12 and dt 0.12 it is 1 - e^-1, about
// 0.63; two half steps close as much as one whole step, so the motion does not depend on the frame
// rate.
float DampFactor(float damping, float dt) { return damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping); }
// Shortest signed turn in degrees: from 350 to 10 the raw -340 becomes +20, so the rig never
// swings the long way round.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
} // namespace

void VirtualCamera::LateUpdate() {
    Camera* camera = _camera.Get();
    if (camera) camera->SetFieldOfView(_fieldOfView);
    GameObject* follow = _follow.Get();
    Transform& rig = GetTransform();
    if (follow) {
        const Transform& t = follow->GetTransform();
        const Vector3 target = t.Position();
        const Vector3 flat(t.Forward().x, 0.0f, t.Forward().z);
        // A target pointing almost straight up or down has no usable heading, so the present yaw
        // is kept.
        const float targetYaw = glm::length(flat) > 1e-4f ? std::atan2(flat.x, flat.z) * RAD_TO_DEG : _yaw;
        const float dt = Time::DeltaTime();
        const bool snap = _snapNext || glm::distance(rig.Position(), target) > _snapDistance;
        _snapNext = false;
        const Vector3 position = snap ? target : LerpVec(rig.Position(), target, DampFactor(_positionDamping, dt));
        _yaw = snap ? targetYaw : _yaw + DeltaAngle(_yaw, targetYaw) * DampFactor(_yawDamping, dt);
        rig.SetPositionAndRotation(position, AngleAxis(_yaw, Vec3::Up));
    }
    if (!camera) return;
    Transform& ct = camera->GetTransform();
    Vector3 local = _cameraLocalPosition;
    GameObject* lookAt = _lookAt ? _lookAt.Get() : follow;
    const Vector3 focus = lookAt ? lookAt->GetTransform().Position() + Vec3::Up : rig.Position() + Vec3::Up;
    // TransformPoint uses the rig's pose of this frame, so this must stay below the rig's move.
    const Vector3 wanted = rig.TransformPoint(local);
    if (_placement) {
        const Vector3 place = _placement(focus, wanted);
        ct.SetPosition(place);
        if (lookAt || follow) ct.SetRotation(LookRotation(focus - place));
        return;
    }
    // Out of the walls: from the focus towards the wanted place, stop short of terrain.
    const Vector3 toCamera = wanted - focus;
    const float distance = glm::length(toCamera);
    // Without a layer of that name the mask stays 0 and the raycast is skipped.
    uint32_t mask = _obstacleLayers;
    if (mask == 0) {
        const int terrain = Layers::NameToLayer("Terrain");
        mask = terrain >= 0 ? (1u << terrain) : 0u;
    }
    RaycastHit hit;
    Vector3 place = wanted;
    // A hit at 10 m puts the camera at 9.6 m. The distance test also keeps the division away from
    // zero.
    if (mask != 0 && distance > 0.5f && Physics::Raycast(focus, toCamera / distance, hit, distance, mask))
        place = focus + toCamera / distance * std::max(hit.distance - 0.4f, 0.5f);
    ct.SetPosition(place);
    if (lookAt || follow) ct.SetRotation(LookRotation(focus - place));
}

} // namespace Crashmoor
