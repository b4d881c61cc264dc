/*
 * Creates the HUD from its template in Awake and, from Start on, switches it off when the game
 * state becomes Complete or Fail.
 */
#include "hud/GameHudLoader.h"

#include "hud/HitAnnounceUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "session/GameManager.h"

namespace Crashmoor {

void GameHudLoader::Awake() {
    // A HitAnnounceUI found in the world is taken as the sign that a HUD exists.
    if (!s_enabled || GetWorld().FindObjectOfType<HitAnnounceUI>(true)) return;
    auto tpl = Resources::LoadTemplate(GAME_HUD_PATH);
    if (!tpl) {
        Log::Warning("no fight HUD at " + std::string(GAME_HUD_PATH) + ": the fight runs without it");
        return;
    }
    _hud = Instantiate(GetWorld(), *tpl, &GetGameObject());
}

void GameHudLoader::Start() {
    Ref<GameManager> manager = GameManager::Current();
    // _hud is empty when Awake made none, so a HUD the scene brought itself is left alone here.
    if (!manager || !_hud) return;
    _stateSubscription = manager->OnGameStateChanged.Subscribe([this](GameState state) {
        if ((state == GameState::Complete || state == GameState::Fail) && _hud) _hud->SetActive(false);
    });
}

} // namespace Crashmoor
