/*
 * Writes the round clock and switches it to an extra time look. Start launches Prepare, which
 * finds or adds a RoundTimer, subscribes to its extra time event and to the GameManager, and shows
 * the first time after the end of the frame. Update then repaints while a session runs.
 * OnExtraTimeEnabled is reached through the event or, if that came too early, from Prepare.
 */
#include "hud/RoundTimerUI.h"

#include "common/GameConstants.h"
#include "hud/HudTexts.h"
#include "hud/HudVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/RoundTimer.h"

#include <cmath>

namespace Crashmoor {

void RoundTimerUI::Describe(Fields<RoundTimerUI>& f) {
    CM_FIELD(f, _timeLabel);
    CM_FIELD(f, _bonusTimeProgressBar);
    CM_FIELD(f, _extraTimeLabel);
    CM_FIELD(f, _bonusTimeProgressObject);
    CM_FIELD(f, _normalColor);
    CM_FIELD(f, _extraColor);
}

void RoundTimerUI::Start() { StartRoutine(Prepare(), "round clock start"); }

Routine RoundTimerUI::Prepare() {
    if (Text* label = _extraTimeLabel.Get()) {
        // The authored size is kept because Update scales from it each frame; scaling the current
        // size would compound.
        _extraLabelFontSize = label->FontSize();
        HudVisibility::SetShown(&label->GetGameObject(), false);
    }
    HudVisibility::SetShown(_bonusTimeProgressObject.Get(), false);
    Crashmoor::RoundTimer* timer = GetWorld().FindObjectOfType<Crashmoor::RoundTimer>();
    if (!timer) timer = GetGameObject().AddComponent<Crashmoor::RoundTimer>();
    _roundTimer = timer;
    _extraTimeSubscription = timer->OnExtraTimeActivatedEvent.Subscribe([this] { OnExtraTimeEnabled(); });
    if (Ref<GameManager> manager = GameManager::Current()) {
        _sessionSubscription = manager->Subscribe(*this);
        // Picks up a session already under way, since Update does nothing while this is false.
        _sessionStarted = manager->SessionStarted();
    }
    if (Text* label = _timeLabel.Get()) label->SetColor(_normalColor);
    co_await WaitForEndOfFrame();
    if (_roundTimer) ShowTime(_roundTimer->Timer());
    // A timer that went into extra time before this clock listened (a late HUD).
    if (_roundTimer && _roundTimer->ExtraTimeEnabled() && !_extraTimeEnabled) OnExtraTimeEnabled();
    _isReady = true;
}

void RoundTimerUI::ShowTime(float seconds) {
    // Cut to whole seconds: 59.9 counts as 59, and zero or negative time as 0.
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    if (whole == _shownSeconds) return; // the text changes once a second, not every frame
    _shownSeconds = whole;
    if (Text* label = _timeLabel.Get()) label->SetText(HudTexts::RoundClockText(seconds));
}

void RoundTimerUI::Update() {
    if (!_sessionStarted || !_roundTimer) return;
    const float t = _roundTimer->Timer();
    ShowTime(t);
    if (!_extraTimeEnabled) return;
    if (Text* label = _extraTimeLabel.Get()) {
        // The wave climbs from 0 to 0.2 and falls back within 0.4 seconds, so the label pulses
        // between 0.9 and 1.1 times its stored size; 0.3 seconds into the wave it is at 1.0.
        const float wave = std::fmod(static_cast<float>(Time::Now()), 0.4f);
        const float pingPong = wave < 0.2f ? wave : 0.4f - wave;
        label->SetFontSize(_extraLabelFontSize * (0.9f + pingPong));
    }
    // The fill is the timer's share of the bonus time; OnExtraTimeEnabled sets it full at the
    // start.
    if (Image* bar = _bonusTimeProgressBar.Get()) bar->SetFillAmount(t / GameConstants::ROUND_BONUS_TIME);
}

void RoundTimerUI::OnExtraTimeEnabled() {
    if (Text* label = _extraTimeLabel.Get()) HudVisibility::SetShown(&label->GetGameObject(), true);
    // Turns on the pulse and the bar in Update, and keeps Prepare from calling this a second time.
    _extraTimeEnabled = true;
    if (Text* label = _timeLabel.Get()) label->SetColor(_extraColor);
    HudVisibility::SetShown(_bonusTimeProgressObject.Get(), true);
    if (Image* bar = _bonusTimeProgressBar.Get()) bar->SetFillAmount(1.0f);
}

void RoundTimerUI::OnSessionEnd() {
    // Keeps Update from repainting the clock once the session is over.
    _sessionStarted = false;
    GetGameObject().SetActive(false);
}

} // namespace Crashmoor
