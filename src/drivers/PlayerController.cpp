/*
 * Adds the player's saved choices and the suicide reward to the shared driver behaviour of
 * CarBehaviourScript. A death passes through OnKilled, and RespawnRoutine later brings the driver
 * back with a new car.
 */
#include "drivers/PlayerController.h"

#include "damage/HPModule.h"
#include "platform/core/GameObject.h"
#include "progress/Saves.h"
#include "session/GameManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CharacterParameters.h"

namespace Crashmoor {

void PlayerController::Awake() {
    SetDriver(Person::CreatePlayerPerson());
    _visualSettingsContainer = Saves::LoadPlayerVisualSettings();
    _parametersComponent = GetGameObject().AddComponent<PlayerCharacterParameters>();
    PrepareCarController();
    _isReady = true;
}

float PlayerController::RespawnTime() const {
    const Ref<GameManager> manager = GameManager::Current();
    return manager && manager->GameSettings() ? manager->GameSettings()->PlayerRespawnTime() : 2.0f;
}

CarType PlayerController::DefineCarType() const { return Saves::LoadPlayerCarType(); }

void PlayerController::OnKilled() {
    // Must come before the reward, or a second kill report during the same death would pay again.
    if (IsDead() || RespawnRunning()) return;
    const Crashmoor::CarController* car = CarController().Get();
    const HPModule* hp = car ? HPModule::Of(*car) : nullptr;
    // A car without an HPModule counts as a suicide; with no car at all nothing is paid.
    if (car && !(hp && hp->KilledByOpponent())) {
        Saves::AddSuicideReward();
        OnSuicideRewardEvent.Invoke();
    }
    CarBehaviourScript::OnKilled();
}

Routine PlayerController::RespawnRoutine() {
    co_await CarBehaviourScript::RespawnRoutine();
    PrepareCarController();
    auto ready = [this] {
        // The car is fetched anew at each check, so a null one just prolongs the wait.
        const Crashmoor::CarController* car = CarController().Get();
        return car && car->ModelReady();
    };
    co_await WaitUntil(std::move(ready));
    SetDead(false);
    OnCarRespawnedEvent.Invoke();
}

} // namespace Crashmoor
