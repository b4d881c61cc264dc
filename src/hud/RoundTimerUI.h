#pragma once
// RoundTimerUI: the round clock at the top of the fight's HUD (minutes:seconds left). When
// extra time starts it turns the clock red, shows a pulsing "double points" label and a bar
// that empties over the last 20 s. It uses the scene's RoundTimer (one is added here when the
// scene has none). The hit announcer and the splashes wait for IsReady before listening to
// its timer's extra time.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class Image;
class RoundTimer;

class RoundTimerUI : public Component, public ISessionObject {
public:
    bool IsReady() const { return _isReady; }
    Ref<Crashmoor::RoundTimer> RoundTimer() const { return _roundTimer; }
    bool ExtraTimeEnabled() const { return _extraTimeEnabled; }

    void OnSessionStart() override { _sessionStarted = true; }
    void OnSessionEnd() override;
    void OnExtraTimeEnabled();

    void Start() override;
    void Update() override;
    static void Describe(Fields<RoundTimerUI>& f);

private:
    Routine Prepare();
    void ShowTime(float seconds);

    Ref<Text> _timeLabel;
    Ref<Image> _bonusTimeProgressBar;
    Ref<Text> _extraTimeLabel;
    Ref<GameObject> _bonusTimeProgressObject;
    Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _extraColor{1.0f, 0.0f, 0.0f, 1.0f};

    bool _sessionStarted = false;
    bool _extraTimeEnabled = false;
    bool _isReady = false;
    int _shownSeconds = -1;
    float _extraLabelFontSize = 0.0f;
    Ref<Crashmoor::RoundTimer> _roundTimer;
    Subscription _extraTimeSubscription;
    SessionSubscription _sessionSubscription;
};

} // namespace Crashmoor
