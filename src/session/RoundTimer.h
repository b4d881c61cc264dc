#pragma once
// RoundTimer: the round clock of a fight, a component of the session template.
//
// It counts GameConstants::ROUND_TIME (80) seconds of game time down, only while the session
// is started (time before the first press does not count). When the remaining time first
// drops below ROUND_BONUS_TIME (20 s; exactly 20 is not yet below) it switches extra time
// on and raises OnExtraTimeActivatedEvent once; the scoreboard and the HUD then double and
// show the points. When the remaining time reaches 0 or less it stops itself and ends the
// round through GameManager::LevelCompleteCall, so it ends the round once and never counts
// past the first non-positive value. A frame that takes the time from above 20 to 0 raises
// the extra time first, then ends the round. A session end for any other reason freezes it.

#include "common/GameConstants.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

namespace Crashmoor {

class RoundTimer : public Component, public ISessionObject {
public:
    // Remaining round time, seconds (80 until the round starts; may end slightly below 0).
    float Timer() const { return _timer; }
    bool ExtraTimeEnabled() const { return _extraTimeEnabled; }

    Event<> OnExtraTimeActivatedEvent;

    void OnSessionStart() override { _sessionStarted = true; }
    void OnSessionEnd() override { _sessionStarted = false; }

    // Switches extra time on at once, whatever the remaining time (developer panel).
    void TEST_EnableExtraTime();

    void Start() override;
    void Update() override;

private:
    void EnableExtraTime();

    bool _sessionStarted = false;
    bool _extraTimeEnabled = false;
    float _timer = GameConstants::ROUND_TIME;
    SessionSubscription _subscription;
};

} // namespace Crashmoor
