/*
 * Fills an arena with its drivers in one pass: the player first, then, if asked, the league's
 * opponents. ResourcesManager makes each driver and LevelSettings gives its place.
 */
#include "drivers/LeagueDriversSpawner.h"

#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "progress/Saves.h"
#include "session/LevelSettings.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

void LeagueDriversSpawner::SpawnDrivers(GameObject& level, LevelSettings& settings, bool withEnemies) {
    if (!PlayerController::Current()) {
        if (GameObject* player = ResourcesManager::LoadPlayerController(level.GetTransform())) {
            const SpawnPoint p = settings.GetSpawnPoint(0);
            player->GetTransform().SetPosition(p.Position);
            player->GetTransform().SetRotation(p.Rotation);
        }
    }
    // The player is already placed by now, so a call without enemies still yields a playable
    // arena.
    if (!withEnemies) return;
    const auto league = Saves::GetCurrentLeague();
    if (!league) return;
    const auto& participants = league->Participants();
    for (size_t i = 0; i < participants.size(); ++i) {
        // A skipped participant does not shift the others: with slot 1 empty, participant 2 still
        // goes to spawn point 3.
        if (!participants[i]) continue;
        GameObject* enemy = ResourcesManager::LoadEnemyController(*participants[i], int(i), level.GetTransform());
        if (!enemy) continue;
        const SpawnPoint p = settings.GetSpawnPoint(int(i) + 1);
        enemy->GetTransform().SetPosition(p.Position);
        enemy->GetTransform().SetRotation(p.Rotation);
    }
}

} // namespace Crashmoor
