#pragma once
// CameraController: the game's side of the fight camera. Its object is the camera rig (with
// a VirtualCamera), the rendering Camera a child of it.
//
// Once the player's driver is ready it points the rig at the driver (follow and look-at),
// links to the player's car and is ready; when the fight was started from the menu it first
// plays the one-second transition from the menu camera's pose. It widens the lens on demand
// (SetCameraFov: 0 normal, 1 full nitro = CameraSpeedFovChange × the authored field of
// view; it serves the nitro booster's INitroLens), follows the player's deaths and respawns, and takes the distance, height and angle
// of the tuning panel: distance and height place the camera behind and above the car
// (the rig's camera position z = -distance, y = height, plus the falling height), the angle
// tilts the camera about its own x axis.
// Where the arena stands in the way it places the camera itself (CameraPlacement, against the
// arena's CameraOccluders, taken from the level once the car is followed), and it says
// whether the player's car is out of its sight (CarOutOfSight).
// Current() is the controller of the running fight.

#include "camera/CameraOccluders.h"
#include "camera/CameraPlacement.h"
#include "camera/CameraSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "vehicle/INitroLens.h"

#include <cstdint>
#include <memory>

namespace Crashmoor {

class Camera;
class BoxCollider;
class CarController;
class VirtualCamera;
class CarCollision;

class CameraController : public Component, public INitroLens {
public:
    enum class CameraState : uint8_t { Idle = 0, Follow = 1, Return = 2 };

    static Ref<CameraController> Current() { return s_current; }
    Camera* GetCamera() const;
    bool IsReady() const { return _isReady; }
    CameraState State() const { return _cameraState; }
    float BasicFov() const { return _basicFov; }
    const Vector3& SavedLocalPosition() const { return _savedLocalPosition; }
    float SavedLocalAngle() const { return _savedLocalAngle; }

    void SetCameraFov(float val) override;
    void SetFallingHeight(float h) { _fallingHeight = h; }
    void ChangeCameraDistance(float z);
    void ChangeCameraHeight(float h);
    void ChangeCameraAngle(float x);
    void PreparePlayerCarLink(Ref<CarController> carController);

    // The player's car is out of the camera's sight: the camera stands outside the arena or
    // inside the car's body, or walls and pieces of the arena hide the car's middle, its roof,
    // its nose and its tail alike. False with no car or no arena.
    bool CarOutOfSight() const;
    const CameraOccluders& Occluders() const { return _occluders; }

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
    Vector3 PlaceCamera(const Vector3& focus, const Vector3& wanted);
    void RefreshOccluders();
    // The player car's body box, in the world (false with no car).
    bool BodyBox(CameraOccluders::Box& box) const;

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
    CameraOccluders _occluders;
    Ref<GameObject> _occludersLevel;
    CameraPlacement _placement;
    mutable Ref<BoxCollider> _bodyCollider; // the player car's body, found when first needed
    mutable Ref<CarController> _bodyCar;
    Subscription _killed, _respawned, _hit;
    static inline Ref<CameraController> s_current;
};

} // namespace Crashmoor
