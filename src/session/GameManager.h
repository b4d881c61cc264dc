#pragma once
// GameManager: the state machine of one fight, a component of the session template
// ("Main/GameSessionObject").
//
// It prepares itself on creation, before any other session component (ExecutionOrder: the
// game manager, then the level manager, then the rest), so everything created with the
// session finds GameManager::Current() in its own Awake. The fight waits in Start until the
// player's first press (Input::GetMouseButtonDown(0)) or, when _waitForStartClick is false,
// until 0.5 s of game time after the manager first ran, whichever comes first. That "go" then
// runs the start countdown (_startCountdown seconds of game time, the 3-2-1 on the HUD; none
// when 0) and only then does the round begin, so the clock never counts the countdown. Presses
// while game time stands (the pause panel) start nothing. Entering Game
// raises the session start to every subscribed ISessionObject; leaving it raises the session
// end. LevelCompleteCall ends the round once: a second call in the same round does nothing;
// after the state change it raises OnSavingEndGameDataEvent, where the scoreboard writes the
// round's points into the stored standings.
// While the tutorial is not completed, the first entry into Game makes one tutorial
// ("Main/Tutorial") under the session object, so it ends with the fight.
//
// Subscriptions are tokens (SessionSubscription): a subscriber keeps its token as a member,
// so its handlers end with it, and a token outliving the manager unsubscribes from nothing.
// That is also why nothing needs skipping while the application is closing.
//
// Current() is a Ref: it reads as null once the manager is destroyed. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "session/GameSettings.h"
#include "session/GameState.h"
#include "session/ISessionObject.h"

#include <memory>
#include <string_view>

namespace Crashmoor {

template <class T>
class Fields;

class LevelManager;

// The two handlers of one session object; both end when it is destroyed or reset.
struct SessionSubscription {
    Subscription start;
    Subscription end;
    void Reset() {
        start.Reset();
        end.Reset();
    }
    bool Active() const { return start.Active() || end.Active(); }
};

class GameManager : public Component {
public:
    static constexpr double AUTO_START_DELAY = 0.5; // seconds of game time
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* TUTORIAL_PATH = "Main/Tutorial";

    // The manager of the running fight (null once it is destroyed).
    static Ref<GameManager> Current() { return s_current; }

    bool SessionStarted() const { return _gameState == Crashmoor::GameState::Game; }
    bool IsPaused() const { return false; }
    Crashmoor::GameState GameState() const { return _gameState; }
    const std::shared_ptr<Crashmoor::GameSettings>& GameSettings() const { return _gameSettings; }
    Ref<Crashmoor::LevelManager> LevelManager() const { return _levelManager; }
    // Waiting in Start for the first press (no countdown running yet).
    bool WaitingForStart() const { return _gameState == Crashmoor::GameState::Start && _countdownLeft < 0.0; }
    // Seconds of the start countdown still to run, or a negative number when none is running.
    double StartCountdownLeft() const { return _countdownLeft; }
    // The countdown a go runs (0: none).
    float StartCountdown() const { return s_startCountdownAllowed ? _startCountdown : 0.0f; }
    // True only while the end-of-round standings are being written inside LevelCompleteCall.
    bool SavingEndGameData() const { return _savingEndGameData; }

    // The scene's player input module, found once and cached (found again when the cached
    // one is gone). A template, so that the fight does not depend on the input code: callers
    // name the module's type (drivers/InputModule.h).
    template <class Module>
    Ref<Module> GetPlayerInputModule() {
        Module* module = dynamic_cast<Module*>(_cachedInputModule.Get());
        if (!module) {
            module = GetWorld().template FindObjectOfType<Module>();
            _cachedInputModule = Ref<Component>(module);
        }
        return Ref<Module>(module);
    }

    // Adds the object's OnSessionStart and OnSessionEnd to the two events.
    [[nodiscard]] SessionSubscription Subscribe(ISessionObject& iso);
    static void Unsubscribe(SessionSubscription& subscription) { subscription.Reset(); }

    void ChangeGameState(Crashmoor::GameState newState);
    // Ends the round: only while playing and in Game.
    void LevelCompleteCall();
    // Rebuilds the arena and waits for a new first press (no caller in the game's flow).
    void NextLevelCall();
    void RestartCall();
    // Writes the preference store to disk and moves to the scene of that name (the menu,
    // GameConstants::MENU_SCENE_NAME, or a game scene, GAME_SCENE_NAME) at the end of this
    // frame (SceneLoader.h).
    static void ChangeScene(std::string_view name);

    Event<> OnSessionStartEvent;
    Event<> OnSessionEndEvent;
    Event<> OnGameManagerDestroyedEvent;
    Event<Crashmoor::GameState> OnGameStateChanged;
    // The round has ended (LevelCompleteCall): its results are written now (SavingEndGameData).
    Event<> OnSavingEndGameDataEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Fields<GameManager>& f);

    // Tests of other rules run their fights without the tutorial (its own tests turn it on).
    static void TEST_SetTutorialAllowed(bool allowed) { s_tutorialAllowed = allowed; }
    // Likewise their fights start at the press, without the countdown (its own tests turn it on).
    static void TEST_SetStartCountdownAllowed(bool allowed) { s_startCountdownAllowed = allowed; }

private:
    void Prepare();
    Routine AutoStart();
    // The "go": the countdown when there is one, else the round at once.
    void BeginStart();
    void ReloadLevel();
    void SpawnTutorial();

    bool _waitForStartClick = true;
    float _startCountdown = 0.0f; // seconds of game time from the go to the round's start
    double _countdownLeft = -1.0; // negative: no countdown running
    std::shared_ptr<Crashmoor::GameSettings> _gameSettings;
    bool _isPrepared = false;
    bool _applicationIsPlaying = false;
    Crashmoor::GameState _gameState = Crashmoor::GameState::Start;
    Ref<Crashmoor::LevelManager> _levelManager;
    Ref<Component> _cachedInputModule;
    bool _savingEndGameData = false;
    bool _tutorialSpawned = false; // one tutorial a fight

    static inline Ref<GameManager> s_current;
    static inline bool s_tutorialAllowed = true;
    static inline bool s_startCountdownAllowed = true;
};

} // namespace Crashmoor
