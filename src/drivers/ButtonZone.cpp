/*
 * Turns the comings and goings of several fingers into one press and one release, by raising
 * events and swapping views only when the pointer set stops or starts being empty.
 */
#include "drivers/ButtonZone.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ButtonZone::Describe(Fields<ButtonZone>& f) {
    CM_FIELD(f, _pressedView);
    CM_FIELD(f, _releasedView);
}

void ButtonZone::Awake() { ShowPressed(false); }

void ButtonZone::PointerEnter(int pointerId) {
    if (!IsActiveAndEnabled()) return;
    // Read before Add, so a second finger joining the first raises nothing.
    const bool wasPressed = IsPressed();
    if (!_pointers.Add(pointerId) || wasPressed) return;
    ShowPressed(true);
    OnPointerEnterZoneEvent.Invoke();
}

void ButtonZone::PointerExit(int pointerId) {
    if (!_pointers.Remove(pointerId) || IsPressed()) return;
    ShowPressed(false);
    OnPointerExitZoneEvent.Invoke();
}

void ButtonZone::ReleaseAll() {
    if (!IsPressed()) return;
    // Emptied before the event, so its handlers already see the zone as released.
    _pointers.Clear();
    ShowPressed(false);
    OnPointerExitZoneEvent.Invoke();
}

void ButtonZone::OnDisable() { ReleaseAll(); }

void ButtonZone::ShowPressed(bool pressed) {
    if (_pressedView) _pressedView->SetActive(pressed);
    if (_releasedView) _releasedView->SetActive(!pressed);
}

} // namespace Crashmoor
