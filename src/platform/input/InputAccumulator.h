#pragma once
// InputAccumulator: the state a backend keeps between two polls — what is held, what went
// down since the last poll, where the pointer is, which fingers are down or just lifted, where
// the sticks are — and Fill, which reports it as a RawInputState and then forgets what has
// been reported once (presses, lifted fingers). The scripted and SDL backends are thin
// translators in front of one of these.
//
// Calls that make no sense are ignored and return false (moving a finger that is not down,
// a second touch with the id of a finger that is down, a seventeenth finger). Fixed-size;
// allocates nothing. Main thread only.

#include "platform/input/RawInputState.h"

namespace Crashmoor {

class InputAccumulator {
public:
    void Press(KeyCode key);
    void Release(KeyCode key);
    bool IsHeld(KeyCode key) const;

    void SetPointer(const Vector2& pixels) { _state.pointer = pixels; }
    const Vector2& Pointer() const { return _state.pointer; }

    bool BeginTouch(int fingerId, const Vector2& pixels);
    bool MoveTouch(int fingerId, const Vector2& pixels);
    bool EndTouch(int fingerId, bool canceled = false);
    // Whether a finger id is taken: down, or lifted but not yet reported.
    bool FingerIdInUse(int fingerId) const;
    // The smallest id not in use (how the SDL backend numbers fingers).
    int FreeFingerId() const;

    void SetGamepadAxis(GamepadAxis axis, float value);
    float GamepadAxisValue(GamepadAxis axis) const { return _state.Axis(axis); }

    // Everything up, fingers canceled, sticks centred (the window lost focus).
    void ReleaseAll();

    void Fill(RawInputState& next);

private:
    int FindDown(int fingerId) const;

    RawInputState _state; // what the next Fill reports
};

} // namespace Crashmoor
