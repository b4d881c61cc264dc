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

#include "drivers/PointerSet.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Crashmoor {

template <class T>
class Fields;

class ButtonZone : public Component, public IPointerHandler {
public:
    // The UI system routes each pointer here (see PointerEvents.h).
    void OnPointerEnter(const PointerEventData& e) override { PointerEnter(e.pointerId); }
    void OnPointerExit(const PointerEventData& e) override { PointerExit(e.pointerId); }

    // A finger (or the mouse) came over the zone / left it.
    void PointerEnter(int pointerId);
    void PointerExit(int pointerId);
    // Lets go of every finger, raising the exit if the zone was pressed.
    void ReleaseAll();

    bool IsPressed() const { return !_pointers.Empty(); }
    bool HasPointer(int pointerId) const { return _pointers.Contains(pointerId); }

    Event<> OnPointerEnterZoneEvent;
    Event<> OnPointerExitZoneEvent;

    void Awake() override;
    void OnDisable() override;

    static void Describe(Fields<ButtonZone>& f);

private:
    void ShowPressed(bool pressed);

    Ref<GameObject> _pressedView;
    Ref<GameObject> _releasedView;
    PointerSet _pointers;
};

} // namespace Crashmoor
