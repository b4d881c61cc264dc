#pragma once
// RawInputState: what a backend reports at one poll — the raw material of one frame of input.
//
// The backend fills a cleared state with what holds at the moment of the poll, plus what
// happened since the previous poll and would otherwise be lost:
//  - held: keys, mouse buttons and gamepad buttons down now;
//  - pressed: those that went down since the previous poll, even if already up again (a tap
//    shorter than a frame still counts once);
//  - pointer: the mouse position in screen pixels, origin at the bottom left, y up;
//  - touches: fingers down now (state Down), and fingers that lifted or were canceled since
//    the previous poll, each reported at exactly one poll (then forgotten by the backend);
//  - gamepadAxes: sticks in [-1, 1] with x right and y up, triggers in [0, 1], before any
//    dead zone.
// Fixed-size, so a frame of input allocates nothing.

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

#include <array>

namespace Crashmoor {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int GAMEPAD_AXIS_COUNT = static_cast<int>(GamepadAxis::Count);

// More fingers than this (down and just lifted, together) are ignored.
inline constexpr int MAX_TOUCHES = 16;

enum class RawTouchState { Down, Ended, Canceled };

struct RawTouch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    RawTouchState state = RawTouchState::Down;
};

struct RawInputState {
    KeySet held;
    KeySet pressed;
    Vector2 pointer{0.0f, 0.0f};
    std::array<RawTouch, MAX_TOUCHES> touches{};
    int touchCount = 0;
    std::array<float, GAMEPAD_AXIS_COUNT> gamepadAxes{};

    void Clear() { *this = RawInputState{}; }
    float Axis(GamepadAxis axis) const { return gamepadAxes[static_cast<int>(axis)]; }
};

} // namespace Crashmoor
