#pragma once
// JumperUI: the jump charge bar and the jump button. The bar fills as the jump charges,
// tinted from `_basicColor` towards `_readyColor`; at full charge it turns `_readyColor` and
// the button appears; while a jump runs the bar is `_jumpColor` and the button hidden. The
// button (`Button_Jump`, wired to `_jumpButton`'s click) makes the player's car jump forward.

#include "hud/RoundBar.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

namespace Crashmoor {

template <class T>
class Fields;
class Jumper;
class Button;

class JumperUI : public Component, public ISessionObject {
public:
    // Bar colour for charge p, and whether the button shows.
    struct Look {
        Color color;
        bool button;
    };
    static Look LookFor(float p, bool jumping, const Color& basic, const Color& ready, const Color& jump);

    void Button_Jump();
    bool JumpButtonEnabled() const { return _jumpButtonEnabled; }
    const RoundBar& Bar() const { return _jumpBar; }

    void OnSessionStart() override { _sessionActive = true; }
    void OnSessionEnd() override;

    void Start() override;
    void Update() override;
    static void Describe(Fields<JumperUI>& f);

private:
    bool Bind();
    void SetButton(bool shown);

    RoundBar _jumpBar;
    Color _basicColor{0.0f, 0.92f, 0.016f, 0.25f};
    Color _readyColor{1.0f, 0.92f, 0.016f, 1.0f};
    Color _jumpColor{0.0f, 1.0f, 0.0f, 1.0f};
    Ref<GameObject> _jumpButton;

    bool _sessionActive = false;
    bool _jumpButtonEnabled = true;
    bool _playerAlive = true;
    bool _bound = false;
    Ref<Jumper> _jumperScript;
    Subscription _killedSubscription;
    Subscription _revivedSubscription;
    Subscription _clickSubscription;
    SessionSubscription _sessionSubscription;
};

} // namespace Crashmoor
