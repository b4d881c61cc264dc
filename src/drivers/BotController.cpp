#include "drivers/BotController.h"

#include "common/GameConstants.h"
#include "drivers/PlayerController.h"
#include "platform/app/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "progress/PersonSettings.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "vehicle/CarController.h"
#include "vehicle/CharacterParameters.h"

namespace Crashmoor {

void BotController::SetInitialValues(const PersonSettings& i_personSettings, int id) {
    SetDriver(Person(id, i_personSettings));
    _hasDriver = true;
    if (const auto& paint = i_personSettings.CarVisualSettings()) _visualSettingsContainer = paint->SettingsContainer();
    GetGameObject().SetName(Driver().Name);
    _carType = i_personSettings.CarType();
    auto* parameters = GetGameObject().AddComponent<ScriptableCharacterParameters>();
    parameters->SetCharacterSettings(i_personSettings.CharacterSettings());
    _parametersComponent = parameters;
}

// Works on either side of SetInitialValues: a driver already set is kept, and one set later
// replaces this placeholder.
void BotController::Awake() {
    if (!_hasDriver) SetDriver(Person::UndefinedPerson());
}

void BotController::Start() { StartRoutine(PrepareCarModel(true), "bot car preparation"); }

void BotController::OnDestroy() {
    _session.Reset();
    CarBehaviourScript::OnDestroy();
}

float BotController::RespawnTime() const {
    const Ref<GameManager> manager = GameManager::Current();
    return manager && manager->GameSettings() ? manager->GameSettings()->EnemiesRespawnTime() : 5.0f;
}

Routine BotController::PrepareCarModel(bool firstLaunch) {
    PrepareCarController();
    if (firstLaunch) {
        _trackCastLayermask = Layers::GetMask({GameConstants::CAR_LAYER_NAME, GameConstants::TERRAIN_LAYER_NAME});
        // Subscribed once per bot, not once per car: a respawn passes false for firstLaunch.
        if (Ref<GameManager> manager = GameManager::Current()) _session = manager->Subscribe(*this);
    }
    auto carReady = [this] {
        const Crashmoor::CarController* car = CarController().Get();
        return car && car->ModelReady();
    };
    co_await WaitUntil(std::move(carReady));
    if (firstLaunch) {
        auto started = [] {
            const Ref<GameManager> manager = GameManager::Current();
            return manager && manager->SessionStarted();
        };
        co_await WaitUntil(std::move(started));
    }
    // Looked up afresh, as either may have gone during the waits above.
    const Ref<GameManager> manager = GameManager::Current();
    Crashmoor::CarController* car = CarController().Get();
    if (!manager || !car) co_return;
    // This and _carReady must be set before MoveRoutine starts, since its first check ends the
    // loop if either is false.
    _sessionStarted = manager->SessionStarted();
    _carAcceleration = car->GetAcceleration();
    car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, true);
    _carReady = true;
    _previousPos = Position();
    SetDead(false);
    OnCarRespawnedEvent.Invoke();
    const Ref<LevelManager> level = LevelManager::Current();
    const bool trampoline = level && level->CurrentLevelSettings() && level->CurrentLevelSettings()->StartWithTrampoline();
    StartRoutine(MoveRoutine(trampoline ? TRAMPOLINE_START_WAIT : -1.0, car), "bot decisions");
}

Routine BotController::MoveRoutine(double startTime, Ref<Crashmoor::CarController> car) {
    while (true) {
        // The loop belongs to the car it was started for and ends with it.
        if (!_carReady || !_sessionStarted || !car || car->IsDead()) co_return;
        const float wait = startTime == -1.0 ? MIN_WAIT + WAIT_SPREAD * Random::Value() : float(startTime);
        _lastTime = wait;
        // Only the first wait is held long, so that a launch from the trampoline has landed
        // before the bot first decides; after that it decides as often as on any arena
        // (with every wait that long a bot pinned against a wall stayed there for seconds).
        startTime = -1.0;
        co_await WaitForSeconds(wait);
        if (!car || car->IsDead()) co_return;
        Decide(*car);
    }
}

void BotController::Decide(Crashmoor::CarController& car) {
    const Vector3 position = Position();
    const Vector3 delta = _previousPos - position;
    const float moved2 = glm::dot(delta, delta);
    // Squared distance over the wait, so a longer wait asks for more travel: 0.5 units in 0.25 s,
    // 1 unit in 1 s.
    if (moved2 / _lastTime < STUCK_SPEED_SQUARED) {
        _awaitTime += _lastTime;
        if (_awaitTime > REVERSE_AFTER) Unstick(car);
    } else {
        // Moving pays stuck time back at half rate instead of clearing it: 1.5 s stuck, then 1 s
        // on the move, leaves 1.0 s.
        _awaitTime = std::max(0.0f, _awaitTime - 0.5f * _lastTime);
        const Transform& t = GetTransform();
        const float speed = car.Speed();
        // Twice the distance needed to stop at this rate, so the look-ahead grows with the square
        // of speed: speed 10 with acceleration 5 looks 20 units ahead.
        const float length = speed * (speed / _carAcceleration);
        RaycastHit hit;
        if (!Physics::Raycast(position, t.Forward(), hit, length, _trackCastLayermask, QueryTriggerInteraction::Ignore)) {
            car.ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
        } else if (hit.collider && hit.collider->CompareTag(GameConstants::CAR_TAG)) {
            if (Random::Value() > RAM_CHANCE_THRESHOLD) {
                car.ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
                car.ChangeSteerValue(0.0f);
            } else {
                car.ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 0.7f, false);
                car.ChangeSteerValue(1.0f - 2.0f * Random::Value());
            }
        } else {
            car.ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 0.1f, false);
            const Ref<PlayerController> player = PlayerController::Current();
            const Vector3 local = t.InverseTransformPoint(player ? player->Position() : position);
            const float r = 0.7f * Random::Value();
            // The steer is 0.3 plus the random part, towards the player: a draw of 0.5 gives r =
            // 0.35, so 0.65 or -0.65.
            car.ChangeSteerValue(local.x > 0.0f ? 0.3f + r : -0.3f - r);
        }
    }
    // Read again, as Unstick may have relocated the car and that jump is not travel.
    _previousPos = Position();
}

void BotController::Unstick(Crashmoor::CarController& car) {
    const Camera* camera = Camera::Main();
    const bool inView = camera && camera->GetTransform().InverseTransformPoint(Position()).z >= 0.0f;
    if (inView) {
        // Backing out with the wheels turned the other way, so that the swerve that follows
        // points the nose away from what stopped it (with the same lock both ways, the
        // reverse undid the turn and the car rocked against the wall).
        if (car.AcceleratorStatus() != AcceleratorStatus::Backway) car.ChangeSteerValue(-car.SteerTarget());
        car.ChangeAcceleratorStatus(AcceleratorStatus::Backway, 1.0f, false);
        return;
    }
    if (_awaitTime <= TURN_AFTER) return;
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    if (glm::dot(t.Up(), Vec3::Up) > 0.0f)
        car.Relocate(Position(), AngleAxis(180.0f, t.Up()) * rotation);
    else
        car.Relocate(Position() + Vec3::Up, AngleAxis(180.0f, t.Forward()) * rotation);
    _awaitTime = 0.0f;
}

Routine BotController::RespawnRoutine() {
    co_await CarBehaviourScript::RespawnRoutine();
    StartRoutine(PrepareCarModel(false), "bot car preparation");
}

} // namespace Crashmoor
