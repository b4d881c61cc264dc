#pragma once
// HoldButton: an on-screen button that reports a finger going down on it and coming up.
// Several fingers may hold it; it is down from the first finger down to the last finger up.
// OnPointerDownEvent and OnPointerUpEvent are raised after the button's own pressed and
// released handling (its pressed look). No game code listens to them: they serve bindings
// made in the layouts. The UI layer calls PointerDown / PointerUp with the finger's id.

#include "drivers/PointerHold.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Crashmoor {

template <class T>
class Fields;

class HoldButton : public PointerHold, public IPointerHandler {
public:
    // The UI system routes each pointer here (see PointerEvents.h).
    void OnPointerDown(const PointerEventData& e) override { PointerDown(e.pointerId); }
    void OnPointerUp(const PointerEventData& e) override { PointerUp(e.pointerId); }

    void PointerDown(int pointerId) { TakeHold(pointerId); }
    void PointerUp(int pointerId) { LetGo(pointerId); }

    Event<> OnPointerDownEvent;
    Event<> OnPointerUpEvent;

    static void Describe(Fields<HoldButton>& f);

protected:
    void OnHeld() override { OnPointerDownEvent.Invoke(); }
    void OnReleased() override { OnPointerUpEvent.Invoke(); }
};

} // namespace Crashmoor
