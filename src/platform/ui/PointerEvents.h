#pragma once
// Pointer events of the UI: a finger or the mouse going down, moving, coming up, and
// entering or leaving an element.
//
// Pointer ids: a finger's id (Touch::fingerId, 0 and up) or MOUSE_POINTER for the mouse.
// The mouse acts as one more finger: it enters and leaves elements only while its left
// button is held (a phone game has no hover), so a mouse drag across the on-screen controls
// works as a thumb does. Each pointer is routed on its own, so several fingers press
// several buttons at once. Positions are screen pixels, origin bottom left.
// A component receives events by implementing IPointerHandler; an event for an element goes
// to the nearest handler on the element or its ancestors (inside its canvas).

#include "platform/core/Math.h"

namespace Crashmoor {

inline constexpr int MOUSE_POINTER = -1;

struct PointerEventData {
    int pointerId = MOUSE_POINTER;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // While pressed: the pointer moved (wherever it is now).
    virtual void OnDrag(const PointerEventData&) {}
};

} // namespace Crashmoor
