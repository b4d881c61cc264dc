#pragma once
// Input: the polled input state the game reads anywhere — keys, mouse, touches, axes.
//
// Once per frame, at the start of the frame (InputSystem::BeginFrame, before any Start or
// Update hook), NewFrame polls the active backend and derives this frame's state by comparing
// it with the previous frame's. Everything read during the frame is that snapshot:
//  - GetKey: held this frame. GetKeyDown: went down this frame (true on one frame per press).
//    GetKeyUp: released this frame. A press and release between two frames reads as held and
//    down on one frame and up on the next. A key released and pressed again between two
//    frames reads as down again (with no up in between).
//  - Mouse buttons are keys too (KeyCode::Mouse0 + button): 0 left, 1 right, 2 middle, 3, 4.
//  - AnyKey / AnyKeyDown: any key, mouse button or gamepad button held / down this frame.
//  - MousePosition: pixels, origin at the bottom left of the screen, y up (a game screen's
//    frame, which the UI and the cameras use too); (width, height) is the top right.
//  - Touches: see Touch.h. With Application::MultiTouchEnabled() false only the primary
//    finger (the one that landed while no other was down) is reported.
//  - Touches drive the mouse (SimulateMouseWithTouches, on by default, as on phones): while
//    the primary finger is down it holds mouse button 0 and MousePosition follows it. So a
//    primary-pointer press — a left click, or a first finger landing — is GetMouseButtonDown(0)
//    (or PrimaryPointerDown(), which says the same when simulation is off).
//  - Axes "Horizontal" (right/left arrows, D/A, left stick x) and "Vertical" (up/down arrows,
//    W/S, left stick y, up positive), in [-1, 1]. GetAxisRaw: the keys' -1/0/1, or the stick
//    past its dead zone, whichever is larger in magnitude; opposite keys cancel. GetAxis: the
//    same with the keys smoothed over real time (AxisSmoother.h: sensitivity and gravity 3 per
//    second, snapping to 0 on reversal). Stick values below STICK_DEAD_ZONE in magnitude read
//    as 0, others pass unchanged (a scripted stick arrives as written). Other axis names read
//    0 and log a warning once per name.
// With no backend, nothing is held. Main thread only; reading allocates nothing and the
// per-frame update allocates nothing.

#include "platform/core/Math.h"
#include "platform/input/IInputBackend.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <memory>
#include <string_view>

namespace Crashmoor {

class Input {
public:
    static constexpr float STICK_DEAD_ZONE = 0.19f;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // A left click or the primary finger landing, this frame.
    static bool PrimaryPointerDown();

    static int TouchCount();
    // The index-th touch of this frame (0 <= index < TouchCount()); outside that, a touch
    // with fingerId -1 and phase Canceled.
    static Touch GetTouch(int index);
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // A gamepad axis as the backend reported it (no dead zone): sticks [-1, 1], triggers [0, 1].
    static float GetGamepadAxis(GamepadAxis axis);

    // The backend polled from the next frame on (null: no input). Shared, so a backend stays
    // alive while Input holds it whoever else lets go.
    static void SetBackend(std::shared_ptr<IInputBackend> backend);
    static const std::shared_ptr<IInputBackend>& Backend();

    // Polls the backend and derives this frame's state; `unscaledDeltaTime` (seconds) drives
    // the axis smoothing. Called by InputSystem, not by game code.
    static void NewFrame(float unscaledDeltaTime);
    // Forgets all state, the backend and the settings (tests, a new session).
    static void Reset();
};

} // namespace Crashmoor
