#include "drivers/HoldButton.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void HoldButton::Describe(Fields<HoldButton>& f) {
    CM_FIELD(f, _pressedView);
}

void HoldButton::Awake() { ShowPressed(false); }

void HoldButton::PointerDown(int pointerId) {
    if (!IsActiveAndEnabled()) return;
    const bool wasHeld = IsHeld();
    if (!_pointers.Add(pointerId) || wasHeld) return;
    ShowPressed(true);
    OnPointerDownEvent.Invoke();
}

void HoldButton::PointerUp(int pointerId) {
    if (!_pointers.Remove(pointerId) || IsHeld()) return;
    ShowPressed(false);
    OnPointerUpEvent.Invoke();
}

// A hidden button lets go of its fingers, so that every down is followed by an up.
void HoldButton::OnDisable() {
    if (!IsHeld()) return;
    _pointers.Clear();
    ShowPressed(false);
    OnPointerUpEvent.Invoke();
}

void HoldButton::ShowPressed(bool pressed) {
    if (_pressedView) _pressedView->SetActive(pressed);
}

} // namespace Crashmoor
