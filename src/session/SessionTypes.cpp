/*
 * Registers the session's component and asset types under their names and declares the templates a
 * fight needs: the session, the tutorial and the arenas.
 */
#include "session/SessionTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "session/GameSettings.h"
#include "session/LevelManager.h"
#include "session/RoundTimer.h"

namespace Crashmoor {

void RegisterSessionTypes() {
    ComponentRegistry::Register<GameManager>("GameManager", GAME_MANAGER_EXECUTION_ORDER);
    ComponentRegistry::Register<GameSessionContainer>("GameSessionContainer");
    ComponentRegistry::Register<RoundTimer>("RoundTimer");
    AssetRegistry::Register<GameSettings>("GameSettings");
    Resources::RequireTemplate(GameSessionContainer::SESSION_TEMPLATE_PATH, "the fight's session: game manager and round timer");
    Resources::RequireTemplate(GameManager::TUTORIAL_PATH, "the lessons of the first fights");
    // Walks the name table of ArenaType, so an arena added there is required without a change
    // here. The path comes from ResourceLevelLoader, which keeps the folder rule out of this loop.
    for (const auto& [arena, name] : EnumNames<ArenaType>::entries)
        Resources::RequireTemplate(ResourceLevelLoader::LevelPath(arena), "the arena " + std::string(name));
}

} // namespace Crashmoor
