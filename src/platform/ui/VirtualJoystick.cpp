/*
 * Turns a dragged screen position into a stick value stored in _input, which the axis getters read
 * and snap on demand. BeginDrag must come first, and EndDrag, also run on disable, returns the
 * value to zero.
 */
#include "platform/ui/VirtualJoystick.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

namespace {
// cos(22.5 degrees): a snapped axis reads 0 while the stick is this close to the other axis.
constexpr float SNAP_COS = 0.92387953f;
} // namespace

void VirtualJoystick::Describe(Fields<VirtualJoystick>& f) {
    CM_FIELD(f, _center);
    CM_FIELD(f, _radius);
    CM_FIELD(f, _handleRange);
    CM_FIELD(f, _deadZone);
    CM_FIELD(f, _snapX);
    CM_FIELD(f, _snapY);
}

void VirtualJoystick::BeginDrag(const Vector2& screen) {
    if (!IsActiveAndEnabled()) return;
    _dragging = true;
    Drag(screen);
}

void VirtualJoystick::Drag(const Vector2& screen) {
    if (!_dragging || _radius <= 0.0f) return;
    Vector2 v = (screen - _center) / _radius;
    const float length = glm::length(v);
    if (length <= _deadZone) {
        v = Vector2{0.0f};
    } else if (length > 1.0f) {
        v /= length;
    }
    _input = v;
}

void VirtualJoystick::EndDrag() {
    _dragging = false;
    _input = Vector2{0.0f};
}

void VirtualJoystick::OnDisable() { EndDrag(); }

float VirtualJoystick::Snap(float value, const Vector2& otherAxis) const {
    // Also guards the division below: a nonzero axis value means the length is not zero.
    if (value == 0.0f) return 0.0f;
    const float length = glm::length(_input);
    // The cosine of the angle to the other axis. For input (0.3, 0.9) Horizontal gets 0.95, above
    // the limit, and reads 0; Vertical gets 0.32 and reads 1.
    const float alongOther = std::fabs(glm::dot(_input, otherAxis)) / length;
    if (alongOther > SNAP_COS) return 0.0f;
    return value > 0.0f ? 1.0f : -1.0f;
}

float VirtualJoystick::Horizontal() const { return _snapX ? Snap(_input.x, Vector2{0.0f, 1.0f}) : _input.x; }

float VirtualJoystick::Vertical() const { return _snapY ? Snap(_input.y, Vector2{1.0f, 0.0f}) : _input.y; }

} // namespace Crashmoor
