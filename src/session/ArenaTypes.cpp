/*
 * Puts the arena's component classes into the component registry, each under a string equal to its
 * class name. LevelManager alone also passes an execution order, which places its Awake, where
 * arena and drivers are made, right after the game manager's.
 */
#include "session/ArenaTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "session/LevelManager.h"
#include "session/LevelPositionScript.h"
#include "session/LevelSettings.h"
#include "session/PipesManager.h"
#include "session/SessionTypes.h"

namespace Crashmoor {

void RegisterArenaTypes() {
    ComponentRegistry::Register<LevelManager>("LevelManager", LEVEL_MANAGER_EXECUTION_ORDER);
    ComponentRegistry::Register<ResourceLevelLoader>("ResourceLevelLoader");
    ComponentRegistry::Register<LevelSettings>("LevelSettings");
    ComponentRegistry::Register<CircleLevelPosition>("CircleLevelPosition");
    ComponentRegistry::Register<TrampolinesLevelPositions>("TrampolinesLevelPositions");
    ComponentRegistry::Register<Trampoline>("Trampoline");
    ComponentRegistry::Register<PipesManager>("PipesManager");
}

} // namespace Crashmoor
