/*
 * Drives one fight from waiting, through an optional countdown, to play and completion. Awake
 * claims the current-manager slot; after that either a press seen in Update or the AutoStart
 * routine calls BeginStart. State changes made here go through ChangeGameState, which turns them
 * into session events for the subscribers. LevelCompleteCall adds a saving step after the round,
 * and ReloadLevel takes the same manager back to Start, rebuilding the arena when it has a level
 * manager.
 */
#include "session/GameManager.h"

#include "audio/AudioManager.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"
#include "session/LevelManager.h"
#include "session/SceneLoader.h"

namespace Crashmoor {

void GameManager::Describe(Fields<GameManager>& f) {
    CM_FIELD(f, _waitForStartClick);
    CM_FIELD(f, _startCountdown);
    CM_FIELD(f, _gameSettings);
    CM_FIELD(f, _levelManager);
}

void GameManager::Awake() { Prepare(); }

void GameManager::Prepare() {
    if (!_isPrepared) {
        _isPrepared = true;
        s_current = this;
        Application::SetTargetFrameRate(TARGET_FRAME_RATE);
        Application::SetMultiTouchEnabled(true);
        _applicationIsPlaying = true;
        if (!_gameSettings) {
            _gameSettings = std::make_shared<Crashmoor::GameSettings>();
            Log::Warning("WARNING - no game settings set");
        }
    }
    _savingEndGameData = false;
}

void GameManager::Start() { StartRoutine(AutoStart(), "game manager auto start"); }

Routine GameManager::AutoStart() {
    if (_waitForStartClick) co_return;
    co_await WaitForSeconds(AUTO_START_DELAY);
    // A press may arrive during the delay, so the state is tested again. Without the test, a press
    // at 0.1 s with a 3 s countdown would have 2.6 s left here and be set back to 3.
    if (WaitingForStart()) BeginStart();
}

void GameManager::BeginStart() {
    if (StartCountdown() > 0.0f) _countdownLeft = StartCountdown();
    else ChangeGameState(Crashmoor::GameState::Game);
}

void GameManager::Update() {
    _applicationIsPlaying = Application::IsPlaying();
    if (_gameState != Crashmoor::GameState::Start) return;
    // A running countdown returns before the input test below, so further presses neither restart
    // nor shorten it.
    if (_countdownLeft >= 0.0) {
        _countdownLeft -= Time::DeltaTime();
        if (_countdownLeft <= Clock::EPSILON) {
            // Cleared before the state changes, so handlers that read StartCountdownLeft already
            // see that no countdown is running.
            _countdownLeft = -1.0;
            ChangeGameState(Crashmoor::GameState::Game);
        }
        return;
    }
    const Clock* clock = Time::Current();
    // With no current clock, time counts as running and a press is accepted.
    const bool timeStands = clock && clock->paused;
    if (!timeStands && Input::GetMouseButtonDown(0)) BeginStart();
}

void GameManager::OnDestroy() {
    if (!GameSessionContainer::ApplicationIsClosing()) OnGameManagerDestroyedEvent.Invoke();
}

SessionSubscription GameManager::Subscribe(ISessionObject& iso) {
    // Both handlers hold this bare pointer, so the object must outlive its subscription; keeping
    // the returned token as a member of the object ensures that.
    ISessionObject* target = &iso;
    SessionSubscription s;
    s.start = OnSessionStartEvent.Subscribe([target] { target->OnSessionStart(); });
    s.end = OnSessionEndEvent.Subscribe([target] { target->OnSessionEnd(); });
    return s;
}

void GameManager::ChangeGameState(Crashmoor::GameState newState) {
    if (newState == _gameState) return;
    const Crashmoor::GameState oldState = _gameState;
    // Stored before any handler runs, so handlers read the new state. Game to Complete raises the
    // session end; LoadingLevel to Start raises neither session event, just OnGameStateChanged.
    _gameState = newState;
    // A handler below may destroy this manager's object; that is deferred to the end of the
    // frame, so the manager itself stays valid for the rest of this call.
    if (oldState == Crashmoor::GameState::Game) OnSessionEndEvent.Invoke();
    if (_gameState == Crashmoor::GameState::Game) {
        OnSessionStartEvent.Invoke();
        if (Saves::LoadCurrentLeagueNumber() == 0 && Saves::LoadRoundIndex() == 1)
            Saves::SetMilestoneAchieved(Milestone::SecondRoundStarted);
        AudioManager::PlayMusic(MusicType::GameTrack);
    }
    OnGameStateChanged.Invoke(_gameState);
    // One tutorial a fight, made when the fight starts, and gone with the fight's object.
    if (_gameState == Crashmoor::GameState::Game && !_tutorialSpawned && s_tutorialAllowed && !Saves::IsTutorialCompleted())
        SpawnTutorial();
}

void GameManager::SpawnTutorial() {
    // Set before the load, so a missing template is logged once and not tried again on a later
    // entry into Game.
    _tutorialSpawned = true;
    auto tutorial = Resources::LoadTemplate(TUTORIAL_PATH);
    if (!tutorial) {
        Log::Warning(std::string("no tutorial template at ") + TUTORIAL_PATH + ", the fight goes on without it");
        return;
    }
    Instantiate(GetWorld(), *tutorial, &GetGameObject());
}

void GameManager::LevelCompleteCall() {
    if (!_applicationIsPlaying || _gameState != Crashmoor::GameState::Game) return;
    ChangeGameState(Crashmoor::GameState::Complete);
    // The session-end handlers have already run by now. The flag covers just the synchronous
    // handlers of the event below.
    _savingEndGameData = true;
    OnSavingEndGameDataEvent.Invoke();
    _savingEndGameData = false;
}

void GameManager::ReloadLevel() {
    // Drops a countdown in progress. If 1.2 s were left over, Update would resume it on the return
    // to Start and begin the round without a new press.
    _countdownLeft = -1.0;
    ChangeGameState(Crashmoor::GameState::LoadingLevel);
    if (_levelManager) _levelManager->LoadLevel();
    ChangeGameState(Crashmoor::GameState::Start);
}

void GameManager::ChangeScene(std::string_view name) {
    PlayerPrefs::Save();
    SceneLoader::Request(name);
}

void GameManager::NextLevelCall() { ReloadLevel(); }
void GameManager::RestartCall() { ReloadLevel(); }

} // namespace Crashmoor
