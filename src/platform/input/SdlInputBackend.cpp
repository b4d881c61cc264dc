/*
 * Translates SDL events into calls on an InputAccumulator, which Poll then empties into the
 * frame's raw state. HandleEvent is the entry point: it maps scan codes, mouse buttons and window
 * coordinates to the game's own, and gives SDL's fingers small ids. Gamepad events first update a
 * per-pad record, and the records are then merged into one virtual pad. Poll pumps no events, so
 * those meant for a frame have to be handled before it.
 */
#include "platform/input/SdlInputBackend.h"

#include "platform/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Crashmoor {

// A pad record holds an instance id rather than the controller pointer, so the controller is
// looked up again here; the lookup gives null if SDL no longer has it open.
SdlInputBackend::~SdlInputBackend() {
    for (const Pad& pad : _pads)
        if (pad.opened)
            if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(pad.instance))
                SDL_GameControllerClose(controller);
}

void SdlInputBackend::SetWindowSize(int width, int height, float pixelsPerUnit) {
    // At least 1, so a zero size, as from a minimised window, still gives a usable height to flip
    // y against.
    _width = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
    _pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
}

// With a height of 600 and 2 pixels per unit, window point (10, 20) becomes (20, 1160).
Vector2 SdlInputBackend::FromWindow(float x, float y) const {
    // SDL counts y down from the top; the game counts it up from the bottom.
    return Vector2(x, _height - y) * _pixelsPerUnit;
}

// SDL reports fingers as fractions of the window, so they are scaled by its size first. In an 800
// by 600 window with 2 pixels per unit, (0.25, 0.25) becomes (400, 900).
Vector2 SdlInputBackend::FromNormalised(float x, float y) const {
    return Vector2(x * _width, (1.0f - y) * _height) * _pixelsPerUnit;
}

// The range cases add an offset to the first key of a run, so they rely on both enumerations
// listing that run in the same order without gaps: SDL_SCANCODE_C is A + 2, which is KeyCode::C.
// Reordering letters, digits, keypad digits or function keys in KeyCode would break them. Unmapped
// codes give None, which the accumulator ignores.
KeyCode SdlInputBackend::KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, then 0, and the keypad the same way.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (scancode - SDL_SCANCODE_KP_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // the phone's back button
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
    case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
    case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
    case SDL_SCANCODE_PAUSE: return KeyCode::Pause;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_LGUI: return KeyCode::LeftCommand;
    case SDL_SCANCODE_RGUI: return KeyCode::RightCommand;
    default: return KeyCode::None;
    }
}

namespace {
// SDL numbers the middle button before the right one, while the game puts right at 1 and middle at
// 2, so the values cannot simply be shifted. The -1 for other buttons becomes KeyCode::None in
// MouseButtonKey and is then ignored.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}
} // namespace

// A finger is matched on both ids, since SDL's finger ids belong to a touch device and two devices
// may use the same one.
int SdlInputBackend::FindFinger(int64_t touchId, int64_t sdlFingerId) const {
    for (int i = 0; i < _fingerCount; ++i)
        if (_fingers[i].touchId == touchId && _fingers[i].sdlFingerId == sdlFingerId) return i;
    return -1;
}

// Finds the record for a pad, or with add claims a free one, marked by a negative instance. The
// search for an existing record finishes before a slot is claimed, so a pad cannot end up with
// two. Returns null when the pad is unknown and add is false, or when the slots are full.
SdlInputBackend::Pad* SdlInputBackend::FindPad(int32_t instance, bool add) {
    for (Pad& pad : _pads)
        if (pad.instance == instance) return &pad;
    if (!add) return nullptr;
    for (Pad& pad : _pads) {
        if (pad.instance < 0) {
            pad = Pad{};
            pad.instance = instance;
            return &pad;
        }
    }
    return nullptr;
}

void SdlInputBackend::PadAdded(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    // The device index can change as pads come and go; the instance id stays with the pad while it
    // is connected, and later events carry it.
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad* pad = FindPad(instance, true);
    // The record may already exist unopened if a button or axis event claimed it first; then it is
    // just marked opened. Otherwise closing balances the open above, because SDL counts opens of
    // the same controller.
    if (pad == nullptr || pad->opened) {
        SDL_GameControllerClose(controller); // a fifth pad, or one SDL reported twice
        return;
    }
    pad->opened = true;
}

void SdlInputBackend::PadRemoved(int32_t instance) {
    Pad* pad = FindPad(instance, false);
    if (pad == nullptr) return;
    if (pad->opened)
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance))
            SDL_GameControllerClose(controller);
    *pad = Pad{};
    // Recomputed after the record is cleared, so what this pad alone held is released while
    // buttons and sticks held on other pads stay.
    for (int b = 0; b < JOYSTICK_BUTTON_COUNT; ++b) CombineButton(b);
    for (int a = 0; a < GAMEPAD_AXIS_COUNT; ++a) CombineAxis(a);
}

// A button is held while any pad holds it: if two pads hold button 0 and one lets go, it stays
// held. Calling Press again for a held key adds no new press, so recomputing is harmless.
void SdlInputBackend::CombineButton(int button) {
    bool held = false;
    for (const Pad& pad : _pads) held |= pad.instance >= 0 && pad.buttons.test(button);
    const KeyCode key = JoystickButtonKey(button);
    if (held) _state.Press(key);
    else _state.Release(key);
}

// The axis furthest from rest wins, sign included: 0.3 on one pad and -0.8 on another give -0.8.
// On a tie the earlier slot is kept.
void SdlInputBackend::CombineAxis(int axis) {
    float value = 0.0f;
    for (const Pad& pad : _pads)
        if (pad.instance >= 0 && std::fabs(pad.axes[axis]) > std::fabs(value)) value = pad.axes[axis];
    _state.SetGamepadAxis(static_cast<GamepadAxis>(axis), value);
}

// The accumulator, the finger table and the pad records are cleared together. If a pad kept its
// buttons, the next CombineButton for one of them would press it again. A later motion or lift of
// a dropped finger finds no entry and is ignored. The pads keep their slots and stay open.
void SdlInputBackend::LetGoOfEverything() {
    _state.ReleaseAll();
    _fingerCount = 0;
    for (Pad& pad : _pads) {
        pad.buttons.reset();
        pad.axes.fill(0.0f);
    }
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Skipping repeats also keeps a key released by LetGoOfEverything from being pressed again
        // by the keyboard's auto-repeat.
        if (event.key.repeat != 0) return;
        const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
        if (event.type == SDL_KEYDOWN) _state.Press(key);
        else _state.Release(key);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can synthesise mouse events from touches. Input already drives the mouse from the
        // primary finger, so taking these too would count a touch twice and bypass
        // SimulateMouseWithTouches.
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        // The pointer moves before the button changes, so a click is reported where it happened
        // even without a preceding motion event.
        _state.SetPointer(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        const KeyCode key = MouseButtonKey(MouseButton(event.button.button));
        if (event.type == SDL_MOUSEBUTTONDOWN) _state.Press(key);
        else _state.Release(key);
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        _state.SetPointer(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    case SDL_FINGERDOWN: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // SDL_MOUSE_TOUCHID marks touches synthesised from the mouse, which the mouse cases
        // already handle.
        if (f.touchId == SDL_MOUSE_TOUCHID || FindFinger(f.touchId, f.fingerId) >= 0 || _fingerCount == MAX_TOUCHES) return;
        // An id lifted but not yet polled still counts as in use. If finger 0 lifts and another
        // lands before the poll, the new one gets 1, so the two are not confused in that report.
        const int id = _state.FreeFingerId();
        // Refused when unreported lifts fill the accumulator's table. The finger is then not
        // recorded, and its later motion and lift are ignored.
        if (!_state.BeginTouch(id, FromNormalised(f.x, f.y))) return;
        _fingers[_fingerCount++] = Finger{f.touchId, f.fingerId, id};
        return;
    }
    case SDL_FINGERMOTION: {
        const int i = FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        if (i >= 0) _state.MoveTouch(_fingers[i].fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        return;
    }
    case SDL_FINGERUP: {
        const int i = FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        if (i < 0) return;
        // The final position has to be set before EndTouch, since MoveTouch ignores a finger that
        // is no longer down.
        _state.MoveTouch(_fingers[i].fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        _state.EndTouch(_fingers[i].fingerId);
        // The last entry fills the gap. Order does not matter in this table, because fingers are
        // found by id; the accumulator keeps the touch order.
        _fingers[i] = _fingers[--_fingerCount];
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL puts a device index in which; for the removal below it is an instance
        // id.
        PadAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        PadRemoved(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = event.cbutton.button;
        // Adding here lets a pad work even if its added event has not been handled; its record
        // then stays unopened until PadAdded runs.
        Pad* pad = FindPad(event.cbutton.which, true);
        // Indexes past the game's own button range are dropped before they reach the bitset, which
        // would throw on them.
        if (pad == nullptr || button >= JOYSTICK_BUTTON_COUNT) return;
        pad->buttons.set(button, event.type == SDL_CONTROLLERBUTTONDOWN);
        CombineButton(button);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = event.caxis.axis;
        Pad* pad = FindPad(event.caxis.which, true);
        if (pad == nullptr || axis >= GAMEPAD_AXIS_COUNT) return;
        // The raw range is -32768 to 32767, so full negative deflection divides to slightly below
        // -1 and needs the clamp. Triggers run from 0 to 32767 and land in 0 to 1.
        float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // SDL's sticks count y down; the game's count it up.
        if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
        pad->axes[axis] = value;
        CombineAxis(axis);
        return;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The event carries only the new size, so the current pixel scale is passed back in
            // unchanged.
            SetWindowSize(event.window.data1, event.window.data2, _pixelsPerUnit);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            LetGoOfEverything();
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        // Releases made while the app is in the background may not arrive as events, so keys and
        // fingers would otherwise stay down on return.
        LetGoOfEverything();
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Application::Quit();
        return;
    default:
        return;
    }
}

void SdlInputBackend::Poll(RawInputState& next) { _state.Fill(next); }

} // namespace Crashmoor
