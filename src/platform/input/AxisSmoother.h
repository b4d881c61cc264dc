#pragma once
// AxisSmoother: how a digital axis (two keys) becomes a smooth value in [-1, 1], the way
// players expect a keyboard-steered car to feel.
//
// Each frame, with the keys' raw value r (-1, 0 or 1) and the frame's real time dt in seconds:
//  - r != 0: if the value points the other way (a reversal), it snaps to 0 first; then it
//    moves towards r by sensitivity * dt;
//  - r == 0: it falls towards 0 by gravity * dt.
// With the defaults (3 per second) a held key reaches full deflection in a third of a second.

namespace Crashmoor {

class AxisSmoother {
public:
    static constexpr float DEFAULT_SENSITIVITY = 3.0f; // units per second towards the keys
    static constexpr float DEFAULT_GRAVITY = 3.0f;     // units per second back to 0

    float Step(float raw, float seconds);
    float Value() const { return _value; }
    void Reset() { _value = 0.0f; }

    float sensitivity = DEFAULT_SENSITIVITY;
    float gravity = DEFAULT_GRAVITY;
    bool snap = true;

private:
    float _value = 0.0f;
};

} // namespace Crashmoor
