/*
 * Turns many pointers into one held state: only the change between no pointers and some reaches
 * the views and the derived button's events.
 */
#include "drivers/PointerHold.h"

#include "platform/core/GameObject.h"

namespace Crashmoor {

void PointerHold::Awake() { ShowPressed(false); }

void PointerHold::TakeHold(int pointerId) {
    if (!IsActiveAndEnabled()) return;
    // Read before Add, which makes IsHeld true; a second finger is recorded but raises nothing.
    const bool wasHeld = IsHeld();
    if (!_pointers.Add(pointerId) || wasHeld) return;
    ShowPressed(true);
    OnHeld();
}

void PointerHold::LetGo(int pointerId) {
    if (!_pointers.Remove(pointerId) || IsHeld()) return;
    ShowPressed(false);
    OnReleased();
}

void PointerHold::ReleaseAll() {
    if (!IsHeld()) return;
    // Cleared first, so OnReleased already sees IsHeld as false.
    _pointers.Clear();
    ShowPressed(false);
    OnReleased();
}

void PointerHold::OnDisable() { ReleaseAll(); }

void PointerHold::ShowPressed(bool pressed) {
    if (_pressedView) _pressedView->SetActive(pressed);
    if (_releasedView) _releasedView->SetActive(!pressed);
}

} // namespace Crashmoor
