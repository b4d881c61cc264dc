/*
 * Starts a fight on waking if none exists, and changes to the menu scene when the session ends.
 */
#include "menus/GameSceneStart.h"

#include "common/GameConstants.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"

namespace Crashmoor {

void GameSceneStart::Awake() {
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    if (!container) return;
    // Subscribed before the session starts, so an end raised during the start is heard.
    _sessionEnded = container->OnSessionEndedEvent.Subscribe([] { GameManager::ChangeScene(GameConstants::MENU_SCENE_NAME); });
    if (!container->GameSessionObject()) container->StartGameSession();
}

} // namespace Crashmoor
