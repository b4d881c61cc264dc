#pragma once
// SdlInputBackend: input from SDL2 events — keyboard, mouse, touch screen, game controllers.
//
// Depends on SDL2 (SDL_events, SDL_gamecontroller). The main loop drains SDL's queue and hands
// every event to HandleEvent (the window's owner sees the same events); this backend never
// pumps SDL itself, so it also runs on synthetic events with no window (tests).
// What it does:
//  - keys by scan code (physical position, see KeyCode.h); key repeats are ignored;
//  - mouse buttons and motion, in screen pixels with the origin at the bottom left; the mouse
//    events SDL makes up from touches are ignored (Input simulates the mouse from touches
//    itself), as are the touches it makes up from the mouse;
//  - fingers: SDL's normalised coordinates times the window size; SDL's 64-bit finger ids
//    become small ids (the lowest free);
//  - game controllers: opened when SDL reports them (if SDL's game-controller subsystem is
//    running), buttons as JoystickButton0.. in SDL's order, sticks with y up, several pads
//    combined (a button held on any pad is held; each axis follows the pad that pushes it
//    furthest);
//  - focus lost or the app sent to the background: everything is let go and fingers are
//    canceled, so no key sticks down;
//  - quit requests (the window's close button, the OS terminating the app) call
//    Application::Quit().
// What it cannot do: text input, the mouse wheel, rumble, more than four pads or sixteen
// fingers. Coordinates: SetWindowSize takes the window size in SDL's window units (what
// mouse events use) and how many pixels one unit is (high-density screens); size changes
// arrive by event.

#include "platform/input/IInputBackend.h"
#include "platform/input/InputAccumulator.h"

#include <array>
#include <bitset>
#include <cstdint>

union SDL_Event;

namespace Crashmoor {

class SdlInputBackend final : public IInputBackend {
public:
    static constexpr int MAX_PADS = 4;

    SdlInputBackend() = default;
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void SetWindowSize(int width, int height, float pixelsPerUnit = 1.0f);
    void HandleEvent(const SDL_Event& event);
    void Poll(RawInputState& next) override;

    // The key at an SDL scan code; None for keys the game does not name.
    static KeyCode KeyFromScancode(int scancode);

private:
    struct Finger {
        int64_t touchId = 0;
        int64_t sdlFingerId = 0;
        int fingerId = -1;
    };
    struct Pad {
        int32_t instance = -1;
        bool opened = false; // opened by us, so closed by us
        std::bitset<JOYSTICK_BUTTON_COUNT> buttons;
        std::array<float, GAMEPAD_AXIS_COUNT> axes{};
    };

    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;
    int FindFinger(int64_t touchId, int64_t sdlFingerId) const;
    Pad* FindPad(int32_t instance, bool add);
    void PadAdded(int deviceIndex);
    void PadRemoved(int32_t instance);
    void CombineButton(int button);
    void CombineAxis(int axis);
    void LetGoOfEverything();

    InputAccumulator _state;
    float _width = 1.0f;
    float _height = 1.0f;
    float _pixelsPerUnit = 1.0f;
    std::array<Finger, MAX_TOUCHES> _fingers{};
    int _fingerCount = 0;
    std::array<Pad, MAX_PADS> _pads{};
};

} // namespace Crashmoor
