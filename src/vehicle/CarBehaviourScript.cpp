/*
 * Runs the cycle of a driver's car: PrepareCarController finds or builds it, FixedUpdate follows
 * its position, Update watches for falls, and OnKilled starts RespawnRoutine. The base routine
 * removes the wreck and moves the driver, but neither builds the next car nor raises
 * OnCarRespawnedEvent. _isDead stays true from the kill until the move is done and holds back the
 * fall watch and further kills.
 */
#include "vehicle/CarBehaviourScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "session/SpawnPoint.h"
#include "vehicle/CarController.h"
#include "vehicle/CarModel.h"
#include "vehicle/CharacterParameters.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

void CarBehaviourScript::PrepareCarController() {
    Crashmoor::CarController* car = GetComponent<Crashmoor::CarController>();
    if (!car) car = GetGameObject().GetComponentInChildren<Crashmoor::CarController>();
    if (!car) {
        // The model is loaded before the controller is added, because CarController::Awake takes
        // axles and settings from the CarModel among the children.
        ResourcesManager::LoadCar(DefineCarType(), &GetTransform(), true);
        car = GetGameObject().AddComponent<Crashmoor::CarController>();
        _killedSubscription = car->OnCarKilled.Subscribe([this] { OnKilled(); });
    }
    _carController = car;
    _hadController = true;
    // The starting pose serves as the recovery pose until a check finds all wheels down.
    _lastGroundPosition = GetTransform().Position();
    _lastGroundRotation = GetTransform().Rotation();
    CarModel* model = nullptr;
    car->SetInitialParameters(this, _parametersComponent.Get(), model);
    if (model) {
        model->ApplyMaterialContainer(_visualSettingsContainer);
        _model = &model->GetGameObject();
    }
}

void CarBehaviourScript::SetDriver(Person driver) {
    _driver = std::move(driver);
    if (_driver.IsPlayer) s_playerDriver = this;
}

void CarBehaviourScript::OnDestroy() {
    // Another driver may have become the player's since, and its reference must stay.
    if (s_playerDriver.Get() == this) s_playerDriver.Reset();
}

void CarBehaviourScript::ClearRigidbody() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3::Zero);
        body->SetAngularVelocity(Vec3::Zero);
        body->ResetInertiaTensor();
    }
}

void CarBehaviourScript::Update() {
    Crashmoor::CarController* car = _carController.Get();
    if (_isDead || !car || !car->ModelReady()) return;
    const float dt = Time::DeltaTime();
    _groundTick -= dt;
    if (_groundTick <= 0.0f) {
        const float g = car->GetGroundPc();
        // With three of four wheels down the value is 0.75, which neither saves a pose nor starts
        // or stops the fall timer.
        if (g == 1.0f) {
            _lastGroundPosition = _position;
            _lastGroundRotation = GetTransform().Rotation();
            _fallTimer = 0.0f;
        } else if (g == 0.0f && _position.y < 0.0f && _fallTimer == 0.0f) {
            _fallTimer = FALL_TIME;
        }
        _groundTick = GROUND_CHECK_TIME;
    }
    if (_fallTimer > 0.0f) {
        _fallTimer -= dt;
        if (_fallTimer <= 0.0f) {
            // Gives the moved car a full check interval to settle.
            _groundTick = GROUND_CHECK_TIME;
            _fallTimer = 0.0f;
            car->Relocate(_lastGroundPosition, _lastGroundRotation);
        }
    }
}

void CarBehaviourScript::FixedUpdate() {
    // After a kill the destroyed controller's last position stays until the next car is built.
    if (const Crashmoor::CarController* car = _carController.Get())
        _position = car->Position();
    else if (!_hadController)
        _position = GetTransform().Position();
}

void CarBehaviourScript::OnKilled() {
    if (_isDead || _respawnRoutine) return;
    _isDead = true;
    _respawnRoutine = StartRoutine(RespawnRoutine(), "respawn");
    OnKilledEvent.Invoke();
}

Routine CarBehaviourScript::RespawnRoutine() {
    // A kill made here raises OnCarKilled and comes back to OnKilled, which returns because
    // _isDead is already set.
    if (Crashmoor::CarController* car = _carController.Get(); car && !car->IsDead()) car->Kill();
    co_await WaitForSeconds(RespawnTime());
    if (GameObject* model = _model.Get()) {
        // Detached first, so that a search of the driver's children cannot find the wreck's
        // CarModel.
        model->SetParent(nullptr, true);
        GetWorld().Destroy(model);
    }
    ClearRigidbody();
    SpawnPoint point(&GetTransform());
    Ref<LevelManager> manager = LevelManager::Current();
    LevelSettings* settings = manager ? manager->CurrentLevelSettings().Get() : nullptr;
    while (!settings || !settings->TryGetRespawnPoint(point)) {
        co_await WaitForSeconds(RESPAWN_RETRY_TIME);
        // Looked up again after each wait, since the level may have changed or gone meanwhile.
        manager = LevelManager::Current();
        settings = manager ? manager->CurrentLevelSettings().Get() : nullptr;
    }
    GetTransform().SetPosition(point.Position);
    GetTransform().SetRotation(point.Rotation);
    _respawnRoutine = {};
    ResourcesManager::PlayCarSpawnEffect(point.Position);
    _isDead = false;
}

} // namespace Crashmoor
