/*
 * Passes the player's hits on to a splash as words and points. StartSequence subscribes to the
 * scoreboard's hits first, then waits for the round clock before following extra time. Both
 * OnPlayerHit overloads end in the same Play call, with the points text depending on the
 * extra-time flag.
 */
#include "hud/SplashesManager.h"

#include "hud/AnimatedSplash.h"
#include "hud/RoundTimerUI.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "scoring/HitsTable.h"
#include "session/RoundTimer.h"

namespace Crashmoor {

void SplashesManager::Describe(Fields<SplashesManager>& f) { CM_FIELD(f, _splashScript); }

void SplashesManager::Start() {
    _splash.MainLabel.reserve(48);
    _splash.PointsLabel.reserve(24);
    StartRoutine(StartSequence(), "splashes start");
}

Routine SplashesManager::StartSequence() {
    if (Ref<HitsTable> table = HitsTable::Instance())
        _hitSubscription = table->PlayerHitEvent.Subscribe([this](const CarCollisionResult& r) { OnPlayerHit(r); });
    RoundTimerUI* clock = GetWorld().FindObjectOfType<RoundTimerUI>();
    if (!clock) co_return;
    // An empty reference also ends the wait, so the routine does not hang if the clock goes away;
    // the clock is then looked up afresh.
    auto ready = [clock = Ref<RoundTimerUI>(clock)] { return !clock || clock->IsReady(); };
    co_await WaitUntil(ready);
    RoundTimerUI* again = GetWorld().FindObjectOfType<RoundTimerUI>();
    if (!again || !again->RoundTimer()) co_return;
    // Extra time may already be running by now, so the current state is read as well as
    // subscribing to the change.
    if (again->RoundTimer()->ExtraTimeEnabled()) _extraTimeEnabled = true;
    _extraTimeSubscription = again->RoundTimer()->OnExtraTimeActivatedEvent.Subscribe([this] { OnExtraTimeActivated(); });
}

void SplashesManager::OnPlayerHit(const CarCollisionResult& result) { OnPlayerHit(result.Splash, result.Score); }

void SplashesManager::OnPlayerHit(std::string_view splash, int score) {
    AnimatedSplash* s = _splashScript.Get();
    if (!s) return;
    _splash.MainLabel.assign(splash);
    _splash.PointsLabel = HudTexts::PointsText(score, _extraTimeEnabled);
    s->Play(_splash);
}

} // namespace Crashmoor
