#pragma once
// LeagueDriversSpawner: the session's drivers' spawner (LevelManager's IDriversSpawner). In the
// arena just made it places the player's driver ("Main/PLAYER") at spawn point 0 unless the
// scene already has one, then, with enemies, one computer driver ("Main/ENEMY") per
// participant of the current league, participant i at spawn point i + 1, in league order.
// Each driver is made under the arena and then moved to its point (position, then rotation).

#include "platform/core/Component.h"
#include "session/LevelManager.h"

namespace Crashmoor {

class LeagueDriversSpawner : public Component, public IDriversSpawner {
public:
    void SpawnDrivers(GameObject& level, LevelSettings& settings, bool withEnemies) override;
};

} // namespace Crashmoor
