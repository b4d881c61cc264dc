#pragma once
// KeyCode: every button the game can ask about — keyboard keys, mouse buttons and gamepad
// buttons — in one enumeration, so "any key" and key bindings treat them alike.
//
// Keyboard keys are physical positions named after a US layout (the SDL backend maps scan
// codes): WASD steer from the same place on an AZERTY keyboard. The phone's back button is
// Escape. Mouse buttons are Mouse0 (left), Mouse1 (right), Mouse2 (middle), Mouse3, Mouse4
// (side buttons). Gamepad buttons are JoystickButton0.. in SDL's game-controller order:
// 0 A (south), 1 B (east), 2 X (west), 3 Y (north), 4 back, 5 guide, 6 start, 7 left stick,
// 8 right stick, 9 left shoulder, 10 right shoulder, 11 d-pad up, 12 down, 13 left,
// 14 right, 15 misc, 16-19 paddles, 20 touchpad.

#include <bitset>
#include <cstddef>

namespace Crashmoor {

enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    CapsLock, Pause,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
    JoystickButton20,
    Count
};

inline constexpr size_t KEY_CODE_COUNT = static_cast<size_t>(KeyCode::Count);
inline constexpr int MOUSE_BUTTON_COUNT = 5;
inline constexpr int JOYSTICK_BUTTON_COUNT = 21;

// One bit per KeyCode.
using KeySet = std::bitset<KEY_CODE_COUNT>;

inline constexpr size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
inline constexpr bool IsValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

// Mouse button 0..4 as a key; None outside that range.
inline constexpr KeyCode MouseButtonKey(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}

// Gamepad button 0..20 as a key; None outside that range.
inline constexpr KeyCode JoystickButtonKey(int button) {
    return button >= 0 && button < JOYSTICK_BUTTON_COUNT
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button) : KeyCode::None;
}

} // namespace Crashmoor
