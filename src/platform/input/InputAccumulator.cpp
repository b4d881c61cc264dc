/*
 * Collects input changes between polls in a single RawInputState. Press, Release, the touch calls
 * and SetGamepadAxis edit it as changes arrive; Fill copies it out and then drops only the
 * one-time parts, so held keys, the pointer, axes and fingers still down carry over to the next
 * poll.
 */
#include "platform/input/InputAccumulator.h"

#include <algorithm>

namespace Crashmoor {

void InputAccumulator::Press(KeyCode key) {
    if (!IsValidKey(key)) return;
    // Pressing a key that is already held is no new press, so callers may repeat Press freely.
    if (!_state.held.test(KeyIndex(key))) _state.pressed.set(KeyIndex(key));
    _state.held.set(KeyIndex(key));
}

void InputAccumulator::Release(KeyCode key) {
    // The pressed bit stays set, which is what lets a tap survive until Fill.
    if (IsValidKey(key)) _state.held.reset(KeyIndex(key));
}

bool InputAccumulator::IsHeld(KeyCode key) const { return IsValidKey(key) && _state.held.test(KeyIndex(key)); }

int InputAccumulator::FindDown(int fingerId) const {
    for (int i = 0; i < _state.touchCount; ++i)
        if (_state.touches[i].fingerId == fingerId && _state.touches[i].state == RawTouchState::Down) return i;
    return -1;
}

bool InputAccumulator::BeginTouch(int fingerId, const Vector2& pixels) {
    // Lifted fingers occupy slots until the next Fill, so the table can be full with fewer than 16
    // fingers down.
    if (fingerId < 0 || FindDown(fingerId) >= 0 || _state.touchCount == MAX_TOUCHES) return false;
    _state.touches[_state.touchCount++] = RawTouch{fingerId, pixels, RawTouchState::Down};
    return true;
}

bool InputAccumulator::MoveTouch(int fingerId, const Vector2& pixels) {
    const int i = FindDown(fingerId);
    if (i < 0) return false;
    _state.touches[i].position = pixels;
    return true;
}

bool InputAccumulator::EndTouch(int fingerId, bool canceled) {
    const int i = FindDown(fingerId);
    if (i < 0) return false;
    // The entry stays in the table so that Fill can report the lift once.
    _state.touches[i].state = canceled ? RawTouchState::Canceled : RawTouchState::Ended;
    return true;
}

bool InputAccumulator::FingerIdInUse(int fingerId) const {
    for (int i = 0; i < _state.touchCount; ++i)
        if (_state.touches[i].fingerId == fingerId) return true;
    return false;
}

// Ends because the table is finite. With ids 0 and 2 in use it returns 1.
int InputAccumulator::FreeFingerId() const {
    int id = 0;
    while (FingerIdInUse(id)) ++id;
    return id;
}

void InputAccumulator::SetGamepadAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    _state.gamepadAxes[static_cast<int>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void InputAccumulator::ReleaseAll() {
    // Pressed bits are kept, so a key that went down since the last poll is still reported as a
    // tap.
    _state.held.reset();
    for (int i = 0; i < _state.touchCount; ++i)
        if (_state.touches[i].state == RawTouchState::Down) _state.touches[i].state = RawTouchState::Canceled;
    _state.gamepadAxes.fill(0.0f);
}

void InputAccumulator::Fill(RawInputState& next) {
    // The copy must precede the clean-up, or presses and lifts would be lost. With fingers 0 down,
    // 1 ended and 2 down, the copy has three touches and 0 and 2 remain.
    next = _state;
    _state.pressed.reset();
    // Lifted fingers have been reported; keep the ones still down, in order.
    int kept = 0;
    for (int i = 0; i < _state.touchCount; ++i)
        if (_state.touches[i].state == RawTouchState::Down) _state.touches[kept++] = _state.touches[i];
    _state.touchCount = kept;
}

} // namespace Crashmoor
