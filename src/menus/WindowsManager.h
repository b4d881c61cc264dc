#pragma once
// WindowsManager: the fight's window switcher. It follows the game state: the game window
// (the HUD) in Game, the completion window in Complete, the fail window in Fail; the other
// states show none of them. A change to the state already shown touches nothing. It also
// shows the suicide banner when the player's car is wrecked with no opponent to blame (the
// player's driver, there when the switcher first runs, says so).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "session/GameState.h"

namespace Crashmoor {

template <class T>
class Fields;
class Transform;

class WindowsManager : public Component {
public:
    // The fight's switcher (null when no fight runs).
    static Ref<WindowsManager> Current() { return s_current; }

    void ChangeGameState(GameState i_state);
    void ShowSuicideReward();

    GameState ShownState() const { return _gameState; }
    Transform* GameWindowTransform() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(Fields<WindowsManager>& f);

private:
    Ref<GameObject> WindowOf(GameState state) const;

    Ref<GameObject> _gameWindow;
    Ref<GameObject> _completeWindow;
    Ref<GameObject> _failWindow;
    Ref<GameObject> _suicideRewardBanner;
    GameState _gameState = GameState::Start;
    Subscription _stateChanged;
    Subscription _suicide;

    static inline Ref<WindowsManager> s_current;
};

} // namespace Crashmoor
