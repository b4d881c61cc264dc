#pragma once
// CameraController: the game's side of the fight camera. Its object is the camera rig (with
// a VirtualCamera), the rendering Camera a child of it.
//
// Once the player's driver is ready it points the rig at the driver (follow and look-at),
// links to the player's car and is ready; when the fight was started from the menu it first
// plays the one-second transition from the menu camera's pose. It widens the lens on demand
// (SetCameraFov: 0 normal, 1 full nitro = CameraSpeedFovChange × the authored field of
// view), follows the player's deaths and respawns, and takes the distance, height and angle
// of the tuning panel: distance and height place the camera behind and above the car
// (the rig's camera position z = -distance, y = height, plus the falling height), the angle
// tilts the camera about its own x axis.
// Current() is the controller of the running fight.

#include "camera/CameraSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>

namespace Crashmoor {

class Camera;
class CarController;
class VirtualCamera;
class CarCollision;

class CameraController : public Component {
public:
    enum class CameraState : uint8_t { Idle = 0, Follow = 1, Return = 2 };

    static Ref<CameraController> Current() { return s_current; }
    Camera* GetCamera() const;
    bool IsReady() const { return _isReady; }
    CameraState State() const { return _cameraState; }
    float BasicFov() const { return _basicFov; }
    const Vector3& SavedLocalPosition() const { return _savedLocalPosition; }
    float SavedLocalAngle() const { return _savedLocalAngle; }

    void SetCameraFov(float val);
    void SetFallingHeight(float h) { _fallingHeight = h; }
    void ChangeCameraDistance(float z);
    void ChangeCameraHeight(float h);
    void ChangeCameraAngle(float x);
    void PreparePlayerCarLink(Ref<CarController> carController);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(Fields<CameraController>& f);

private:
    Routine StartSequence();
    void OnPlayerDestroyed();
    void OnPlayerRespawned();
    void ApplyInnerPose();

    Ref<Camera> _camera;
    std::shared_ptr<CameraSettings> _cameraSettings;
    Ref<VirtualCamera> _virtualCamera;
    Ref<GameObject> _target;
    bool _isReady = false;
    float _returnProgress = 0.0f, _zShift = 0.0f, _xShift = 0.0f, _yShift = 0.0f;
    float _savedLocalAngle = 0.0f;
    float _fallingHeight = 0.0f;
    float _basicFov = 60.0f;
    float _currentFov = 0.0f;
    Vector3 _savedLocalPosition{0.0f};
    CameraState _cameraState = CameraState::Idle;
    Ref<CarController> _playerCar;
    bool _transitionRunning = false;
    Subscription _killed, _respawned, _hit;
    static inline Ref<CameraController> s_current;
};

} // namespace Crashmoor
