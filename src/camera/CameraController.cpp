/*
 * Keeps the camera on the player's car and out of the arena's way. Awake records the authored pose
 * and field of view; StartSequence waits for the player, links the virtual camera to it and may
 * blend over from the menu's pose. PlaceCamera serves both as the virtual camera's placement
 * callback and as a step of that blend. LateUpdate passes on the inner pose, which the distance
 * and height setters change, and _isReady tells whether the camera has settled on a living
 * player's car.
 */
#include "camera/CameraController.h"

#include "damage/ModelController.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/FieldReader.h"
#include "session/GameSessionContainer.h"
#include "session/LevelManager.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void CameraSettings::Describe(Fields<CameraSettings>& f) {
    CM_FIELD(f, _cameraSpeedDistancingValue);
    CM_FIELD(f, _returnTime);
    CM_FIELD(f, _cameraShiftValue);
    CM_FIELD(f, _cameraSpeedFovChange);
}

void CameraController::Describe(Fields<CameraController>& f) {
    CM_FIELD(f, _camera);
    CM_FIELD(f, _cameraSettings);
    CM_FIELD(f, _virtualCamera);
}

Camera* CameraController::GetCamera() const { return _camera.Get(); }

void CameraController::Awake() {
    s_current = this;
    // Objects assigned through the described fields win; the search only fills gaps.
    if (!_camera) _camera = GetGameObject().GetComponentInChildren<Camera>(true);
    if (!_virtualCamera) _virtualCamera = GetComponent<VirtualCamera>();
    if (Camera* c = _camera.Get()) {
        _savedLocalPosition = c->GetTransform().LocalPosition();
        _savedLocalAngle = c->GetTransform().LocalEulerAngles().x;
    }
    // Kept as the base for SetCameraFov, which scales this value and not the current one, so
    // repeated calls do not add up.
    if (VirtualCamera* v = _virtualCamera.Get()) _basicFov = v->FieldOfView();
}

void CameraController::OnDestroy() {
    _occluders.ShowThinProps();
    // Another controller may have become current in its own Awake; its registration must survive
    // this one's end.
    if (s_current == this) s_current = nullptr;
}

void CameraController::SetCameraFov(float val) {
    if (val == _currentFov) return;
    const float factor = _cameraSettings ? _cameraSettings->CameraSpeedFovChange() : 1.5f;
    // `val` runs from the basic view at 0 to the full factor at 1. With factor 1.5 and a basic
    // view of 60, val = 0.5 gives 1.25 * 60 = 75.
    if (VirtualCamera* v = _virtualCamera.Get()) v->SetFieldOfView(Lerp(1.0f, factor, val) * _basicFov);
    _currentFov = val;
}

// Takes a positive distance and stores it as negative z, behind the rig. Like the height, it
// reaches the virtual camera with the next ApplyInnerPose.
void CameraController::ChangeCameraDistance(float z) { _savedLocalPosition.z = -z; }
void CameraController::ChangeCameraHeight(float h) { _savedLocalPosition.y = h; }

void CameraController::ChangeCameraAngle(float x) {
    _savedLocalAngle = x;
    // Replaces the whole local rotation with a tilt about the right axis, so any yaw or roll the
    // camera had is lost.
    if (Camera* c = _camera.Get()) c->GetTransform().SetLocalRotation(AngleAxis(x, Vec3::Right));
}

void CameraController::PreparePlayerCarLink(Ref<CarController> car) {
    // A null car still replaces the old reference, but leaves the state and the rig's position as
    // they were.
    _playerCar = car;
    if (CarController* c = _playerCar.Get()) {
        _cameraState = CameraState::Follow;
        _hit = c->OnHitEvent.Subscribe([](CarCollision&) {});
        GetTransform().SetPosition(c->Position());
    }
}

void CameraController::OnPlayerDestroyed() {
    _cameraState = CameraState::Idle;
    _isReady = false;
}

void CameraController::OnPlayerRespawned() {
    _zShift = 0.0f;
    _xShift = 0.0f;
    // A respawn builds a new car, so the link is made again; the subscriptions to the player
    // itself stay as StartSequence made them.
    if (Ref<PlayerController> p = PlayerController::Current()) PreparePlayerCarLink(p->CarController());
    _placement.Reset();
    _isReady = true;
}

void CameraController::Start() { StartRoutine(StartSequence(), "camera start"); }

Routine CameraController::StartSequence() {
    if (!_cameraSettings) {
        Log::Warning("warning - no camera settings");
        // Default settings stand in for missing ones, so the later code has an object to read.
        _cameraSettings = std::make_shared<CameraSettings>();
    }
    Ref<PlayerController> player = PlayerController::Current();
    auto ready = [player] { return player && player->IsReady(); };
    co_await WaitUntil(ready);
    if (!player) co_return;
    PreparePlayerCarLink(player->CarController());
    _respawned = player->OnCarRespawnedEvent.Subscribe([this] { OnPlayerRespawned(); });
    _killed = player->OnKilledEvent.Subscribe([this] { OnPlayerDestroyed(); });
    _target = &player->GetGameObject();
    if (VirtualCamera* v = _virtualCamera.Get()) {
        v->SetFollow(_target);
        v->SetLookAt(_target);
        // Where the arena stands in the way the controller places the camera itself.
        v->SetPlacement([self = Ref<CameraController>(this)](const Vector3& focus, const Vector3& wanted) {
            // The callback holds a Ref, not `this`: once the controller is gone the wanted place
            // passes through unchanged.
            return self ? self->PlaceCamera(focus, wanted) : wanted;
        });
        v->SetEnabled(true);
    }
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    // Without a transition the camera is ready at once, and the virtual camera enabled above is
    // already in charge.
    if (!container || !container->UseCameraTransition()) {
        _isReady = true;
        co_return;
    }
    // The transition from the menu camera's pose to the fight pose, about one second.
    CarController* car = _playerCar.Get();
    Camera* camera = _camera.Get();
    if (!car || !camera) {
        _isReady = true;
        co_return;
    }
    const GameSessionContainer::CameraTransitionData d = container->ReadAndClearCameraTransitionData();
    const Transform& c = car->GetTransform();
    // The saved host position is relative to the car. For an unrotated, unscaled car at (10, 0,
    // 5), a saved (0, 0, -2) becomes (10, 0, 3) in the world.
    const Vector3 p0 = c.TransformPoint(d.SavedHostPos);
    const Vector3 l1 = camera->GetTransform().LocalPosition();
    const Quaternion r0 = d.SavedHostRotation * c.Rotation();
    const Quaternion q1 = camera->GetTransform().LocalRotation();
    // Off during the blend, or it and the loop would both set the camera's pose. Leaving the loop
    // by `break` also reaches the line that enables it again.
    if (VirtualCamera* v = _virtualCamera.Get()) v->SetEnabled(false);
    _transitionRunning = true;
    float p = 0.0f;
    while (p < 1.0f) {
        co_await WaitForEndOfFrame();
        // The car or the camera may have been destroyed during the wait, so both are fetched anew
        // in each pass.
        car = _playerCar.Get();
        camera = _camera.Get();
        if (!car || !camera) break;
        const Vector3 fwd = ProjectOnPlane(car->GetTransform().Forward(), Vec3::Up);
        // The rig takes only the car's heading, not its pitch or roll. A car standing on its nose
        // has no flat forward direction, and LookRotation needs one, hence the fixed fallback.
        const Quaternion yaw = LookRotation(SafeNormalize(fwd) == Vec3::Zero ? Vec3::Forward : SafeNormalize(fwd), Vec3::Up);
        // The start stays fixed while the end is the car's present position, so the blend closes
        // in on a car that is moving.
        GetTransform().SetPosition(p0 + (car->Position() - p0) * Clamp01(p));
        GetTransform().SetRotation(glm::slerp(r0, yaw, Clamp01(p)));
        camera->GetTransform().SetLocalPosition(d.SavedCameraPos + (l1 - d.SavedCameraPos) * p + Vec3::Up * _fallingHeight);
        camera->GetTransform().SetLocalRotation(glm::slerp(d.SavedCameraRotation, q1, Clamp01(p)));
        // The menu's pose may stand outside the walls: the camera moves in along its line to
        // the car, which keeps the car where the transition shows it.
        camera->GetTransform().SetPosition(PlaceCamera(car->Position() + Vec3::Up, camera->GetTransform().Position()));
        // The pose is set before p advances, so no pass runs with p = 1: frames of 0.25 s show 0,
        // 0.25, 0.5 and 0.75, and the virtual camera takes over from there.
        p = std::min(p + Time::DeltaTime(), 1.0f);
    }
    _transitionRunning = false;
    if (VirtualCamera* v = _virtualCamera.Get()) v->SetEnabled(true);
    _isReady = true;
}

void CameraController::ApplyInnerPose() {
    if (VirtualCamera* v = _virtualCamera.Get())
        v->SetCameraLocalPosition(_savedLocalPosition + Vec3::Up * _fallingHeight);
}

void CameraController::RefreshOccluders() {
    const Ref<LevelManager> levels = LevelManager::Current();
    const Ref<GameObject> level = levels ? levels->CurrentLevel() : Ref<GameObject>();
    // The same level needs no rebuild, with one exception: if it yielded no occluders, it is
    // scanned again on each call until it does.
    if (level == _occludersLevel && !(level && _occluders.Empty())) return;
    _occludersLevel = level;
    _placement.Reset();
    if (GameObject* l = level.Get()) _occluders.Build(*l);
    else _occluders.Clear();
}

// Gives the car's main collider as a box in world space. On false, `box` is left untouched.
bool CameraController::BodyBox(CameraOccluders::Box& box) const {
    const CarController* car = _playerCar.Get();
    if (!car) return false;
    // Looked up once per car model (a respawn builds a new one).
    if (!_bodyCollider || _bodyCar != _playerCar) {
        const ModelController* model = car->GetGameObject().GetComponentInChildren<ModelController>();
        _bodyCollider = model ? Ref<BoxCollider>(model->MainCollider()) : Ref<BoxCollider>();
        _bodyCar = _playerCar;
    }
    const BoxCollider* body = _bodyCollider.Get();
    if (!body) return false;
    const Transform& t = body->GetTransform();
    box.centre = t.TransformPoint(body->Center());
    box.rotation = t.Rotation();
    // Half extents, scaled to the world: a size of (2, 1, 4) at scale 1 gives (1, 0.5, 2).
    box.half = 0.5f * body->Size() * t.LossyScale();
    return true;
}

Vector3 CameraController::PlaceCamera(const Vector3& focus, const Vector3& wanted) {
    // The rig's own pull-in asked the physics world each frame, which brings the bodies' poses
    // up to date there; the placement keeps that step, so fights play as they always have.
    Physics::SyncTransforms();
    // While the player is dead the arena of the last car still stands.
    if (_playerCar) RefreshOccluders();
    // With nothing to avoid, the wanted place stands and no props are faded.
    if (_occluders.Empty()) return wanted;
    CameraOccluders::Box body;
    const bool hasBody = BodyBox(body);
    const Vector3 place = _placement.Place(_occluders, focus, wanted, hasBody ? &body : nullptr, Time::DeltaTime());
    // Uses the place found, not the wanted one, since the view to the focus starts from there.
    _occluders.FadeThinProps(place, focus, CameraPlacement::RADIUS);
    return place;
}

bool CameraController::CarOutOfSight() const {
    const Camera* camera = _camera.Get();
    CameraOccluders::Box body;
    // When the camera, the occluders or the car's box are lacking, the car counts as visible.
    if (!camera || _occluders.Empty() || !BodyBox(body)) return false;
    const Vector3 eye = camera->GetTransform().Position();
    // From outside the arena or from within the car's own box there is no useful view, whatever
    // the lines below would say.
    if (!_occluders.InsideArena(eye) || body.Contains(eye, 0.0f)) return true;
    const Vector3 up = body.rotation * Vec3::Up * body.half.y;
    const Vector3 along = body.rotation * Vec3::Forward * (0.8f * body.half.z);
    // Four samples: the centre, the top, and two points at 80% of the half length, 1.6 m from the
    // centre for a car 4 m long. One clear line is enough to call the car visible.
    const Vector3 points[] = {body.centre, body.centre + up, body.centre + along, body.centre - along};
    for (const Vector3& p : points)
        if (!_occluders.LineBlocked(eye, p)) return false;
    return true;
}

void CameraController::LateUpdate() {
    if (_playerCar) RefreshOccluders();
    // During the transition StartSequence writes the camera's local position itself, so the inner
    // pose waits until it has ended.
    if (!_transitionRunning) ApplyInnerPose();
}

} // namespace Crashmoor
