#pragma once
// VirtualJoystick: a fixed on-screen stick. A finger drags the handle away from the stick's
// centre; the stick reports where it is as Horizontal and Vertical in [-1, 1] (right and up
// positive) and as Direction, the two together.
//
// Values: the drag offset from the centre divided by the stick's radius (screen pixels),
// shortened to length 1 when longer. A stick within the dead zone (a fraction of the radius)
// reads (0, 0). With an axis's snap option on, that axis reads -1, 0 or 1: 0 while the stick
// points within 22.5 degrees of the other axis, else the sign of its value. The handle is
// drawn at centre + value * radius * handle range.
//
// The UI layer (or a test, or a driver program) feeds the pointer: BeginDrag / Drag with a
// screen position, EndDrag when the finger lifts. Deactivating the stick's object drops any
// drag in progress and centres the stick. Headless, the values are all there is.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Crashmoor {

template <class T>
class Fields;

class VirtualJoystick : public Component, public IPointerHandler {
public:
    // The UI system routes the finger that lands on the stick here; its layout sets the
    // centre and the radius (half the shorter side of the stick's rectangle).
    void OnPointerDown(const PointerEventData& e) override { BeginDrag(e.position); }
    void OnDrag(const PointerEventData& e) override { Drag(e.position); }
    void OnPointerUp(const PointerEventData&) override { EndDrag(); }

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The unsnapped value after the dead zone, length at most 1.
    const Vector2& RawInput() const { return _input; }
    // Where the handle is drawn, relative to the centre, in screen pixels.
    Vector2 HandleOffset() const { return _input * _radius * _handleRange; }
    bool IsDragging() const { return _dragging; }

    // The stick's centre and radius in screen pixels (the UI layer sets them from its layout).
    const Vector2& Center() const { return _center; }
    float Radius() const { return _radius; }
    void SetCenter(const Vector2& screen) { _center = screen; }
    void SetRadius(float pixels) { _radius = pixels; }
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float fraction) { _deadZone = fraction; }
    void SetSnap(bool snapX, bool snapY) {
        _snapX = snapX;
        _snapY = snapY;
    }

    // A finger goes down on the stick / moves / lifts. Drag without BeginDrag is ignored.
    void BeginDrag(const Vector2& screen);
    void Drag(const Vector2& screen);
    void EndDrag();

    void OnDisable() override;

    static void Describe(Fields<VirtualJoystick>& f);

private:
    float Snap(float value, const Vector2& towards) const;

    Vector2 _center{0.0f};
    float _radius = 100.0f;     // pixels
    float _handleRange = 1.0f;  // handle travel, in radii
    float _deadZone = 0.0f;     // fraction of the radius
    bool _snapX = false;
    bool _snapY = false;

    Vector2 _input{0.0f};
    bool _dragging = false;
};

} // namespace Crashmoor
