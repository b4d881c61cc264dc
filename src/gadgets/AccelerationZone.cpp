/*
 * Counts the tagged parts of each car inside a trigger volume and pushes the listed cars in the
 * physics step. The first part to enter blocks the controls and creates the entry; the last to
 * leave erases it and goes through Release, while a kill erases it directly. The camera is raised
 * on entry, but after a normal exit it is lowered later, by Update, from the state that Release
 * leaves behind.
 */
#include "gadgets/AccelerationZone.h"

#include "camera/CameraController.h"
#include "common/GameConstants.h"
#include "damage/DestructionTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

void AccelerationZone::Describe(Fields<AccelerationZone>& f) {
    CM_FIELD(f, _force);
    CM_FIELD(f, _heightAffection);
}

namespace {
CarController* CarOfPart(const Collider& part) {
    if (!part.CompareTag(GameConstants::CAR_TAG)) return nullptr;
    const Rigidbody* body = part.AttachedRigidbody();
    return body ? body->GetComponent<CarController>() : nullptr;
}

void SetCameraLift(float metres) {
    if (Ref<CameraController> camera = CameraController::Current()) camera->SetFallingHeight(metres);
}
} // namespace

void AccelerationZone::Start() {
    Ref<GameManager> manager = GameManager::Current();
    // Without a live manager the zone destroys itself before it has subscribed to anything.
    if (!manager || manager->IsDestroyed()) {
        GetWorld().Destroy(this);
        return;
    }
    _sessionStarted = manager->SessionStarted();
    _sessionStart = manager->OnSessionStartEvent.Subscribe([this] { _sessionStarted = true; });
    _sessionEnd = manager->OnSessionEndEvent.Subscribe([this] { _sessionStarted = false; });
    _cars.reserve(8);
    if (Collider* volume = GetComponent<Collider>()) volume->SetIsTrigger(true);
}

// The result points into `_cars`, so it is valid only until an entry is added or erased.
AccelerationZone::Caught* AccelerationZone::Find(const CarController* car) {
    for (Caught& c : _cars)
        if (c.car.Get() == car) return &c;
    return nullptr;
}

bool AccelerationZone::Holds(const CarController& car) const {
    return std::any_of(_cars.begin(), _cars.end(), [&car](const Caught& c) { return c.car.Get() == &car; });
}

void AccelerationZone::Forget(const CarController* car) {
    auto it = std::find_if(_cars.begin(), _cars.end(), [car](const Caught& c) { return c.car.Get() == car; });
    if (it != _cars.end()) _cars.erase(it);
}

void AccelerationZone::OnTriggerEnter(Collider& other) {
    CarController* car = CarOfPart(other);
    if (!car || car->IsDead()) return;
    if (Caught* caught = Find(car)) {
        // A further part of a listed car only raises the count: controls, camera and event were
        // dealt with at the first part.
        ++caught->parts;
        return;
    }
    Caught caught;
    caught.car = car;
    caught.parts = 1;
    const CarController* key = car;
    caught.killed = car->OnCarKilled.Subscribe([this, key] {
        // A killed car will not land, so the camera comes down here instead of waiting for Update.
        if (_heightAffection != 0.0f && key->IsPlayersCar()) SetCameraLift(0.0f);
        Forget(key);
    });
    _cars.push_back(std::move(caught));
    car->SetControlsBlock(true);
    if (_heightAffection != 0.0f && car->IsPlayersCar()) {
        SetCameraLift(_heightAffection);
        _cameraLifted = false; // in the zone: stays raised until it has left and landed
        _liftedPlayerCar = {};
    }
    // A car that enters outside a session is still listed and blocked; only the event is held
    // back.
    if (_sessionStarted) OnCarCaughtEvent.Invoke(*car);
}

void AccelerationZone::OnTriggerExit(Collider& other) {
    CarController* car = CarOfPart(other);
    Caught* caught = car ? Find(car) : nullptr;
    // With two parts inside, the first exit leaves 1 and returns; the second reaches 0 and
    // releases the car.
    if (!caught || --caught->parts > 0) return;
    // Erasing the entry leaves `caught` dangling, so from here on only `car` is used.
    Forget(car);
    Release(*car);
}

void AccelerationZone::Release(CarController& car) {
    car.SetControlsBlock(false);
    if (DestructionTimer* timer = car.GetComponent<DestructionTimer>()) timer->Stop();
    if (_heightAffection != 0.0f && car.IsPlayersCar()) {
        // The camera stays up for now; Update watches this car until it may come down.
        _liftedPlayerCar = &car;
        _cameraLifted = true;
    }
}

void AccelerationZone::Update() {
    // The camera comes down once the player's car has landed outside the zone (or is gone).
    if (!_cameraLifted) return;
    const CarController* car = _liftedPlayerCar.Get();
    // Blocked controls keep the camera up even on the ground, as another zone may have taken the
    // car over.
    if (!car || car->IsDead() || (car->GetGroundPc() >= 1.0f && !car->ControlsBlocked())) {
        SetCameraLift(0.0f);
        _cameraLifted = false;
        _liftedPlayerCar = {};
    }
}

void AccelerationZone::FixedUpdate() {
    if (!_sessionStarted || _cars.empty()) return;
    // Taken from the transform at each step, so a turning zone pushes along its current direction.
    // At a step of 0.02 s the default 200 m/s^2 adds 4 m/s per step.
    const Vector3 push = GetTransform().Forward() * _force;
    for (const Caught& c : _cars)
        if (CarController* car = c.car.Get(); car && !car->IsDead()) car->ApplyForce(push, ForceMode::Acceleration);
}

} // namespace Crashmoor
