/*
 * Moves the player's existing car to a respawn point through Relocate, without going through the
 * driver's death and respawn.
 */
#include "drivers/RestartScript.h"

#include "drivers/PlayerController.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void RestartScript::Restart() {
    const Ref<LevelManager> manager = LevelManager::Current();
    LevelSettings* settings = manager ? manager->CurrentLevelSettings().Get() : nullptr;
    SpawnPoint point;
    // The point is looked up before the player, and is used only when this call succeeds.
    if (!settings || !settings->TryGetRespawnPoint(point)) return;
    const Ref<PlayerController> player = PlayerController::Current();
    if (!player) return;
    if (CarController* car = player->CarController().Get()) car->Relocate(point);
}

} // namespace Crashmoor
