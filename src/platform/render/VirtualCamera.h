#pragma once
// VirtualCamera: a camera rig that follows a target and looks at it, with a lens.
//
// The rig is this component's object; the rendering Camera is a child of it (`_camera`),
// placed at its local pose. Each frame, after all updates (LateUpdate), the rig moves
// towards the follow target's position and turns towards its heading (the target's forward
// projected on the ground), each with an exponential damping (seconds to close about 63 %
// of the gap; 0 is rigid), so the view swings smoothly behind a turning car. The camera then
// aims at the look-at target (1 m above its origin). It stays out of walls: when terrain
// (`_obstacleLayers`) stands between the look-at point and the camera's place, the camera
// moves in along that line to just in front of it. It never loses the target: a target that
// jumped further than `_snapDistance` (a respawn, a teleport) is taken at once, without
// damping. The lens field of view (degrees, vertical) is passed to the camera each frame.
// With no follow target the rig stays where it is. A game may place the camera itself
// (SetPlacement: given the focus and the wanted place, it returns where the camera stands),
// in place of the pull-in against terrain.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>

namespace Crashmoor {

template <class T>
class Fields;
class Camera;

class VirtualCamera : public Component {
public:
    void SetFollow(Ref<GameObject> target) { _follow = target; _snapNext = true; }
    void SetLookAt(Ref<GameObject> target) { _lookAt = target; }
    Ref<GameObject> Follow() const { return _follow; }
    Ref<GameObject> LookAt() const { return _lookAt; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    Camera* GetCamera() const;
    // The camera's wanted local pose in the rig (before walls pull it in).
    void SetCameraLocalPosition(const Vector3& p) { _cameraLocalPosition = p; }
    const Vector3& CameraLocalPosition() const { return _cameraLocalPosition; }
    void SetObstacleLayers(uint32_t mask) { _obstacleLayers = mask; }
    // (focus, wanted place) -> the camera's place; empty: the pull-in against terrain.
    using Placement = std::function<Vector3(const Vector3& focus, const Vector3& wanted)>;
    void SetPlacement(Placement placement) { _placement = std::move(placement); }

    void Awake() override;
    void LateUpdate() override;
    static void Describe(Fields<VirtualCamera>& f);

private:
    Ref<Camera> _camera;
    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    float _positionDamping = 0.12f; // seconds
    float _yawDamping = 0.35f;      // seconds
    float _fieldOfView = 60.0f;
    float _snapDistance = 25.0f;
    uint32_t _obstacleLayers = 0;   // 0: the "Terrain" layer
    Placement _placement;
    Vector3 _cameraLocalPosition{0.0f, 6.5f, -15.5f};
    bool _cameraPoseKnown = false;
    bool _snapNext = true;
    float _yaw = 0.0f; // degrees
};

} // namespace Crashmoor
