#include "platform/input/InputAccumulator.h"

#include <algorithm>

namespace Crashmoor {

void InputAccumulator::Press(KeyCode key) {
    if (!IsValidKey(key)) return;
    if (!_held.test(KeyIndex(key))) _pressed.set(KeyIndex(key));
    _held.set(KeyIndex(key));
}

void InputAccumulator::Release(KeyCode key) {
    if (IsValidKey(key)) _held.reset(KeyIndex(key));
}

bool InputAccumulator::IsHeld(KeyCode key) const { return IsValidKey(key) && _held.test(KeyIndex(key)); }

int InputAccumulator::FindDown(int fingerId) const {
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].fingerId == fingerId && _touches[i].state == RawTouchState::Down) return i;
    return -1;
}

bool InputAccumulator::BeginTouch(int fingerId, const Vector2& pixels) {
    if (fingerId < 0 || FindDown(fingerId) >= 0 || _touchCount == MAX_TOUCHES) return false;
    _touches[_touchCount++] = RawTouch{fingerId, pixels, RawTouchState::Down};
    return true;
}

bool InputAccumulator::MoveTouch(int fingerId, const Vector2& pixels) {
    const int i = FindDown(fingerId);
    if (i < 0) return false;
    _touches[i].position = pixels;
    return true;
}

bool InputAccumulator::EndTouch(int fingerId, bool canceled) {
    const int i = FindDown(fingerId);
    if (i < 0) return false;
    _touches[i].state = canceled ? RawTouchState::Canceled : RawTouchState::Ended;
    return true;
}

bool InputAccumulator::FingerIdInUse(int fingerId) const {
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].fingerId == fingerId) return true;
    return false;
}

int InputAccumulator::FreeFingerId() const {
    int id = 0;
    while (FingerIdInUse(id)) ++id;
    return id;
}

void InputAccumulator::SetGamepadAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    _axes[static_cast<int>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void InputAccumulator::ReleaseAll() {
    _held.reset();
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].state == RawTouchState::Down) _touches[i].state = RawTouchState::Canceled;
    _axes.fill(0.0f);
}

void InputAccumulator::Fill(RawInputState& next) {
    next.held = _held;
    next.pressed = _pressed;
    next.pointer = _pointer;
    next.touchCount = _touchCount;
    std::copy_n(_touches.begin(), _touchCount, next.touches.begin());
    next.gamepadAxes = _axes;

    _pressed.reset();
    // Lifted fingers have been reported; keep the ones still down, in order.
    int kept = 0;
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].state == RawTouchState::Down) _touches[kept++] = _touches[i];
    _touchCount = kept;
}

} // namespace Crashmoor
