#pragma once
// TutorialHitWindow: the ramming lesson. A ring marks the opponent to hit; the window waits
// for a press of its button and then hides itself (the game then goes on, and the player
// rams). SetMask places the ring at a screen position, in screen pixels, scaled.

#include "platform/core/Event.h"
#include "tutorial/TutorialWindow.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;

class TutorialHitWindow : public TutorialWindow {
public:
    void SetMask(const Vector3& screenPosition, float scale);
    void Button_OnClick() { _isTouched = true; }

    bool IsStarted() const { return _isStarted; }
    const Vector3& MaskScreenPosition() const { return _maskScreenPosition; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<TutorialHitWindow>& f);

    Ref<RectTransform> _hitMask;
    Ref<Button> _button;

private:
    Routine Lesson();

    bool _isStarted = false;
    bool _isTouched = false;
    Vector3 _maskScreenPosition{0.0f};
    Vector2 _maskBaseSize{0.0f};
    bool _maskBaseKnown = false;
    Subscription _click;
};

} // namespace Crashmoor
