#pragma once
// Button: an element that reports pointers going down, up, in and out, for several fingers
// at once, and a click (down and up on it by the same pointer).
//
// It needs a graphic that pointers hit on its object or below it (usually an Image). Each
// event carries the pointer id (PointerEvents.h). IsPressed is true while at least one
// pointer that went down on it is still down; PointersInside counts the pointers over it
// now. `_interactable` false ignores pointers (an alpha group can do the same for a whole
// panel). The pressed look is a colour: `_pressedColor` multiplies the target graphic's
// colour while pressed.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

#include <array>

namespace Crashmoor {

template <class T>
class Fields;
class Graphic;

class Button : public Component, public IPointerHandler {
public:
    Event<int> OnPointerDownEvent;
    Event<int> OnPointerUpEvent;
    Event<int> OnPointerEnterEvent;
    Event<int> OnPointerExitEvent;
    Event<> OnClickEvent;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    bool IsPressed() const { return _pressedCount > 0; }
    int PointersInside() const { return _insideCount; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnDisable() override;

    static void Describe(Fields<Button>& f);

protected:
    // Called after the state changed and before the events are raised.
    virtual void OnStateChanged() {}

private:
    static constexpr int SLOTS = 17; // mouse and 16 fingers
    static int Slot(int pointerId) { return pointerId < 0 ? 0 : (pointerId % (SLOTS - 1)) + 1; }
    void RefreshLook();

    bool _interactable = true;
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    std::array<bool, SLOTS> _down{};
    std::array<bool, SLOTS> _inside{};
    int _pressedCount = 0;
    int _insideCount = 0;
    Color _restColor{1.0f};
    bool _restColorKnown = false;
};

} // namespace Crashmoor
