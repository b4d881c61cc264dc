#include "menus/FastStartMenuUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"
#include "session/LevelManager.h"

namespace Crashmoor {

void FastStartMenuUI::Start() {
    MenuUI::Start();
    GameSessionContainer::Instance();
}

void FastStartMenuUI::RefreshLeagueWindow() {
    const int index = Saves::LoadCurrentLeagueNumber();
    HandleLeagueSettings(index);
    if (index == _showingLeagueIndex && (_level || _levelShown)) return;
    if (GameObject* old = _level.Get()) GetWorld().Destroy(old);
    _showingLeagueIndex = index;
    _level = nullptr;
    _levelShown = true;
    GameObject* host = _sceneHost.Get();
    if (!host) return;
    // Made switched off, so none of the arena's own start-up runs while it is being placed;
    // then shown as the backdrop. While a fight runs the menu's content, and this with it,
    // is hidden, so its walls never meet the fight's cars.
    _level = ResourceLevelLoader::LoadLevel(host->GetTransform(), false);
    if (GameObject* level = _level.Get()) level->SetActive(true);
}

} // namespace Crashmoor
