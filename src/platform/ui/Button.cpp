/*
 * Tracks down and inside flags per pointer slot, with two counters kept equal to the number of set
 * flags. The pointer handlers update flag and counter first, then call OnStateChanged, then raise
 * their event, so listeners see the new state.
 */
#include "platform/ui/Button.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Graphic.h"

namespace Crashmoor {

void Button::Describe(Fields<Button>& f) {
    CM_FIELD(f, _interactable);
    CM_FIELD(f, _pressedColor);
}

void Button::RefreshLook() {
    Graphic* g = GetComponent<Graphic>();
    if (!g) return;
    // Captured once, so a second finger multiplies the resting colour and not the already darkened
    // one.
    if (!_restColorKnown) {
        _restColor = g->GetColor();
        _restColorKnown = true;
    }
    g->SetColor(IsPressed() ? _restColor * _pressedColor : _restColor);
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!_interactable) return;
    bool& down = _down[Slot(e.pointerId)];
    if (!down) {
        down = true;
        ++_pressedCount;
    }
    RefreshLook();
    OnStateChanged();
    OnPointerDownEvent(e.pointerId);
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Not gated on _interactable: a button switched off while held still has to release its count.
    bool& down = _down[Slot(e.pointerId)];
    if (!down) return;
    down = false;
    --_pressedCount;
    // Read before the hook and the listeners run, as they may change these flags.
    const bool click = _inside[Slot(e.pointerId)] && _interactable;
    RefreshLook();
    OnStateChanged();
    OnPointerUpEvent(e.pointerId);
    if (click) OnClickEvent();
}

void Button::OnPointerEnter(const PointerEventData& e) {
    if (!_interactable) return;
    bool& inside = _inside[Slot(e.pointerId)];
    if (inside) return;
    inside = true;
    ++_insideCount;
    OnStateChanged();
    OnPointerEnterEvent(e.pointerId);
}

void Button::OnPointerExit(const PointerEventData& e) {
    bool& inside = _inside[Slot(e.pointerId)];
    if (!inside) return;
    inside = false;
    --_insideCount;
    OnStateChanged();
    OnPointerExitEvent(e.pointerId);
}

void Button::OnDisable() {
    // A hidden button holds nothing: every pointer is let go (without events).
    _down.fill(false);
    _inside.fill(false);
    _pressedCount = _insideCount = 0;
    if (_restColorKnown)
        if (Graphic* g = GetComponent<Graphic>()) g->SetColor(_restColor);
}

} // namespace Crashmoor
