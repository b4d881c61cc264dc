#include "tutorial/TutorialHitWindow.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/SpotFit.h"

namespace Crashmoor {

void TutorialHitWindow::Describe(Fields<TutorialHitWindow>& f) {
    CM_FIELD(f, _hitMask);
    CM_FIELD(f, _button);
}

void TutorialHitWindow::Awake() {
    // Subscribed in Awake rather than OnEnable, so showing the window again does not add a second
    // handler.
    if (_button) _click = _button->OnClickEvent.Subscribe([this] { Button_OnClick(); });
}

void TutorialHitWindow::OnEnable() {
    // Cleared before the routine starts, or a press from an earlier showing would close the window
    // at once.
    _isTouched = false;
    StartRoutine(Lesson(), "tutorial hit window");
}

void TutorialHitWindow::OnDisable() { _isStarted = false; }

Routine TutorialHitWindow::Lesson() {
    _isStarted = true;
    auto touched = [this] { return _isTouched; };
    co_await WaitUntil(std::move(touched));
    GetGameObject().SetActive(false);
}

void TutorialHitWindow::SetMask(const Vector3& screenPosition, float scale) {
    _maskScreenPosition = screenPosition;
    RectTransform* ring = _hitMask.Get();
    if (!ring) return;
    // The ring is anchored at the bottom left of the canvas: screen pixels over the canvas's
    // scale are reference pixels.
    const Canvas* canvas = ring->GetGameObject().GetComponentInParent<Canvas>();
    const float canvasScale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    ScaleElement(*ring, scale, _maskBaseSize, _maskBaseKnown);
    // Round the car, but whole in the safe area and off the card, whose words it must not cover.
    const Vector2 center(screenPosition.x, screenPosition.y), half = ring->sizeDelta * (0.5f * canvasScale);
    const UiRect spot{center - half, center + half};
    const UiRect seen = SpotFit::Fit(spot, SpotFit::RoomBeside(GetGameObject(), spot));
    ring->anchorMin = Vector2(0.0f);
    ring->anchorMax = Vector2(0.0f);
    ring->anchoredPosition = seen.Center() / canvasScale;
    ring->sizeDelta = seen.Size() / canvasScale;
}

} // namespace Crashmoor
