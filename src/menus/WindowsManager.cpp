/*
 * Turns the fight's state into at most one active window object. Start subscribes to the
 * GameManager, and each state reported goes through ChangeGameState, which asks WindowOf for the
 * object to hide and then for the one to show. _gameState remembers the state last applied and is
 * what both steps rely on. The suicide banner has its own subscription and is switched on whatever
 * the state.
 */
#include "menus/WindowsManager.h"

#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"

namespace Crashmoor {

void WindowsManager::Describe(Fields<WindowsManager>& f) {
    CM_FIELD(f, _gameWindow);
    CM_FIELD(f, _completeWindow);
    CM_FIELD(f, _failWindow);
    CM_FIELD(f, _suicideRewardBanner);
}

void WindowsManager::Awake() { s_current = this; }

void WindowsManager::OnDestroy() {
    if (s_current.Get() == this) s_current.Reset();
}

void WindowsManager::Start() {
    if (Ref<GameManager> manager = GameManager::Current()) {
        _stateChanged = manager->OnGameStateChanged.Subscribe([this](GameState s) { ChangeGameState(s); });
        // A fight already past its start when the switcher first runs is shown as it is.
        ChangeGameState(manager->GameState());
    }
    if (Ref<PlayerController> player = PlayerController::Current())
        _suicide = player->OnSuicideRewardEvent.Subscribe([this] { ShowSuicideReward(); });
}

Ref<GameObject> WindowsManager::WindowOf(GameState state) const {
    switch (state) {
    case GameState::Game: return _gameWindow;
    case GameState::Complete: return _completeWindow;
    case GameState::Fail: return _failWindow;
    // A state without a window gives an empty reference, which ChangeGameState skips: going from
    // Start to Game hides nothing and shows the game window.
    default: return {};
    }
}

void WindowsManager::ChangeGameState(GameState i_state) {
    if (i_state == _gameState) return;
    if (GameObject* old = WindowOf(_gameState).Get()) old->SetActive(false);
    _gameState = i_state;
    if (GameObject* shown = WindowOf(_gameState).Get()) shown->SetActive(true);
}

void WindowsManager::ShowSuicideReward() {
    if (GameObject* banner = _suicideRewardBanner.Get()) banner->SetActive(true);
}

Transform* WindowsManager::GameWindowTransform() const {
    GameObject* window = _gameWindow.Get();
    return window ? &window->GetTransform() : nullptr;
}

} // namespace Crashmoor
