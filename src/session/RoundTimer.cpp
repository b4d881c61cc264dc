/*
 * Counts the round down by frame time and tells the game manager when it is over. Start copies the
 * manager's session state and subscribes to it, and Update does nothing until that state says the
 * session is started.
 */
#include "session/RoundTimer.h"

#include "common/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Crashmoor {

void RoundTimer::Start() {
    _extraTimeEnabled = false;
    _timer = GameConstants::ROUND_TIME;
    Ref<GameManager> manager = GameManager::Current();
    if (!manager) {
        Log::Warning("round timer without a game manager: the round clock stays at its start");
        return;
    }
    _sessionStarted = manager->SessionStarted();
    _subscription = manager->Subscribe(*this);
}

void RoundTimer::Update() {
    if (!_sessionStarted) return;
    _timer -= Time::DeltaTime();
    if (_timer < GameConstants::ROUND_BONUS_TIME && !_extraTimeEnabled) EnableExtraTime();
    if (_timer <= 0.0f) {
        // Cleared before the call, so later updates return at the top and the round is not ended
        // twice.
        _sessionStarted = false;
        if (Ref<GameManager> manager = GameManager::Current()) manager->LevelCompleteCall();
    }
}

void RoundTimer::TEST_EnableExtraTime() { EnableExtraTime(); }

void RoundTimer::EnableExtraTime() {
    _extraTimeEnabled = true;
    OnExtraTimeActivatedEvent.Invoke();
}

} // namespace Crashmoor
