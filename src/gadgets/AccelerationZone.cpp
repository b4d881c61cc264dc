/*
 * Takes control of cars while they are inside a trigger volume and pushes them along its forward
 * axis. Trigger enter and exit events fill and empty the shared car list, which each physics step
 * reads to apply the push, but only while the session runs. The camera is raised on entry and
 * lowered later by the frame update, once the player's car has landed.
 */
#include "gadgets/AccelerationZone.h"

#include "camera/CameraController.h"
#include "damage/DestructionTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void AccelerationZone::Describe(Fields<AccelerationZone>& f) {
    CM_FIELD(f, _force);
    CM_FIELD(f, _heightAffection);
}

void AccelerationZone::SetCameraLift(float metres) {
    if (Ref<CameraController> camera = CameraController::Current()) camera->SetFallingHeight(metres);
}

void AccelerationZone::Start() {
    Ref<GameManager> manager = GameManager::Current();
    if (!manager || manager->IsDestroyed()) {
        GetWorld().Destroy(this);
        return;
    }
    // Read as well as subscribed to: a zone that starts after the session began would otherwise
    // wait for an event already raised.
    _sessionStarted = manager->SessionStarted();
    _sessionStart = manager->OnSessionStartEvent.Subscribe([this] { _sessionStarted = true; });
    _sessionEnd = manager->OnSessionEndEvent.Subscribe([this] { _sessionStarted = false; });
    _cars.Reserve(8);
    if (Collider* volume = GetComponent<Collider>()) volume->SetIsTrigger(true);
}

void AccelerationZone::OnTriggerEnter(Collider& other) {
    Rigidbody* body = nullptr;
    CarController* car = CarsInTrigger::LiveCarOfPart(other, body);
    // Further parts of a held car are only counted, so controls are blocked and the camera raised
    // once per visit.
    if (!car || _cars.CountFurtherPart(*body)) return;
    _cars.Add(*car, *body);
    car->SetControlsBlock(true);
    if (_heightAffection != 0.0f && car->IsPlayersCar()) {
        SetCameraLift(_heightAffection);
        _cameraLifted = false; // in the zone: stays raised until it has left and landed
        _liftedPlayerCar = {};
    }
    // A car that enters before the session starts is held with blocked controls, but raises no
    // event, not even when the session begins.
    if (_sessionStarted) OnCarCaughtEvent.Invoke(*car);
}

void AccelerationZone::OnTriggerExit(Collider& other) {
    CarController* car = nullptr;
    if (_cars.LastPartLeft(other, car) && car) Release(*car);
}

// A player's car killed in the zone lets the camera down at once.
void AccelerationZone::OnKilledInside(CarController& car) {
    if (_heightAffection != 0.0f && car.IsPlayersCar()) SetCameraLift(0.0f);
}

void AccelerationZone::Release(CarController& car) {
    car.SetControlsBlock(false);
    if (DestructionTimer* timer = car.GetComponent<DestructionTimer>()) timer->Stop();
    if (_heightAffection != 0.0f && car.IsPlayersCar()) {
        _liftedPlayerCar = &car;
        _cameraLifted = true;
    }
}

void AccelerationZone::Update() {
    // The camera comes down once the player's car has landed outside the zone (or is gone).
    if (!_cameraLifted) return;
    const CarController* car = _liftedPlayerCar.Get();
    // Blocked controls mean another zone already holds the car, so the camera stays up until that
    // one lets go.
    if (!car || car->IsDead() || (car->GetGroundPc() >= 1.0f && !car->ControlsBlocked())) {
        SetCameraLift(0.0f);
        _cameraLifted = false;
        _liftedPlayerCar = {};
    }
}

void AccelerationZone::FixedUpdate() {
    if (!_sessionStarted || _cars.Count() == 0) return;
    // With the default 200 m/s^2, a step of 0.02 s would add 4 m/s.
    const Vector3 push = GetTransform().Forward() * _force;
    for (const CarsInTrigger::Entry& c : _cars.Entries())
        if (CarController* car = c.car.Get(); car && !car->IsDead()) car->ApplyForce(push, ForceMode::Acceleration);
}

} // namespace Crashmoor
