#pragma once
// ButtonZone: an on-screen game button pressed by a finger being over it, not by a tap. A
// finger that slides onto the zone presses it and one that slides off releases it, without
// lifting. With several fingers the zone is pressed while any of them is on it:
// OnPointerEnterZoneEvent is raised when the first finger arrives and OnPointerExitZoneEvent
// when the last one leaves.
//
// The UI layer's hit test calls PointerEnter / PointerExit with the finger's id (the mouse is
// one more id); tests and the autopilot call them the same way. A hidden or disabled zone
// takes no fingers; hiding it lets go of the ones it had (raising the exit if it was
// pressed), so a zone never stays pressed behind a hidden panel.
//
// The pressed look is the optional `_pressedView` object, shown while pressed, and
// `_releasedView`, shown otherwise.

#include "drivers/PointerHold.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Crashmoor {

template <class T>
class Fields;

class ButtonZone : public PointerHold, public IPointerHandler {
public:
    // The UI system routes each pointer here (see PointerEvents.h).
    void OnPointerEnter(const PointerEventData& e) override { PointerEnter(e.pointerId); }
    void OnPointerExit(const PointerEventData& e) override { PointerExit(e.pointerId); }

    // A finger (or the mouse) came over the zone / left it.
    void PointerEnter(int pointerId) { TakeHold(pointerId); }
    void PointerExit(int pointerId) { LetGo(pointerId); }

    bool IsPressed() const { return IsHeld(); }

    Event<> OnPointerEnterZoneEvent;
    Event<> OnPointerExitZoneEvent;

    static void Describe(Fields<ButtonZone>& f);

protected:
    void OnHeld() override { OnPointerEnterZoneEvent.Invoke(); }
    void OnReleased() override { OnPointerExitZoneEvent.Invoke(); }
};

} // namespace Crashmoor
