/*
 * Turns each frame's raw input into a snapshot that the static getters read. NewFrame polls the
 * backend, updates the touches, merges the primary finger into the mouse, compares the held keys
 * with the previous frame's, then computes the axes. It all lives in one function-local state
 * object, so the getters only copy out what the last NewFrame stored. A changed setting or backend
 * therefore shows in keys, pointer and axes only after the next NewFrame.
 */
#include "platform/input/Input.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/AxisSmoother.h"
#include "platform/input/TouchTracker.h"

#include <cmath>
#include <string>
#include <vector>

namespace Crashmoor {
namespace {

struct AxisBinding {
    std::string_view name;
    KeyCode positive[2];
    KeyCode negative[2];
    GamepadAxis stick;
};

constexpr AxisBinding AXES[] = {
    {"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}, GamepadAxis::LeftX},
    {"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}, GamepadAxis::LeftY},
};
constexpr int AXIS_COUNT = static_cast<int>(std::size(AXES));

struct InputState {
    std::shared_ptr<IInputBackend> backend;
    RawInputState raw;
    KeySet held, down, up;
    TouchTracker touches;
    Vector2 mouse{0.0f, 0.0f};
    // The pointer of the previous poll, kept apart from mouse because a finger may have moved
    // mouse elsewhere.
    Vector2 lastRawPointer{0.0f, 0.0f};
    bool primaryPointerDown = false;
    bool simulateMouse = true;
    AxisSmoother smoothers[AXIS_COUNT];
    float axisRaw[AXIS_COUNT] = {};
    float axisSmooth[AXIS_COUNT] = {};
    std::vector<std::string> reportedUnknownAxes;
};

InputState& S() {
    static InputState state;
    return state;
}

// The validity check must come first, since the key's index goes straight into the bit set; an
// invalid key reads as not pressed.
bool Test(const KeySet& set, KeyCode key) { return IsValidKey(key) && set.test(KeyIndex(key)); }

// Keeps the sign, and a tie goes to the first argument: keys at 1 against a stick at -1 give 1.
float Larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

float DeadZone(float value) { return std::fabs(value) < Input::STICK_DEAD_ZONE ? 0.0f : value; }

// Returns the index shared by AXES, smoothers, axisRaw and axisSmooth, or -1 for an unknown name.
// Only a name's first failure stores a string and logs.
int AxisIndex(std::string_view name) {
    for (int i = 0; i < AXIS_COUNT; ++i)
        if (AXES[i].name == name) return i;
    InputState& s = S();
    for (const auto& reported : s.reportedUnknownAxes)
        if (reported == name) return -1;
    s.reportedUnknownAxes.emplace_back(name);
    Log::Warning("unknown input axis \"" + std::string(name) + "\" reads 0");
    return -1;
}

// The touches the game sees: all of them, or only the primary finger.
bool SingleTouch() { return !Application::MultiTouchEnabled(); }

} // namespace

bool Input::GetKey(KeyCode key) { return Test(S().held, key); }
bool Input::GetKeyDown(KeyCode key) { return Test(S().down, key); }
bool Input::GetKeyUp(KeyCode key) { return Test(S().up, key); }
bool Input::AnyKey() { return S().held.any(); }
bool Input::AnyKeyDown() { return S().down.any(); }

bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
Vector2 Input::MousePosition() { return S().mouse; }
bool Input::PrimaryPointerDown() { return S().primaryPointerDown; }

int Input::TouchCount() {
    const InputState& s = S();
    if (SingleTouch()) return s.touches.PrimaryIndex() >= 0 ? 1 : 0;
    return s.touches.Count();
}

Touch Input::GetTouch(int index) {
    const InputState& s = S();
    // TouchCount is at most 1 in single-touch mode, so only index 0 passes there, and the primary
    // index used below cannot be negative.
    if (index < 0 || index >= TouchCount()) return Touch{};
    return s.touches.At(SingleTouch() ? s.touches.PrimaryIndex() : index);
}

bool Input::SimulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool simulate) { S().simulateMouse = simulate; }

float Input::GetAxis(std::string_view axisName) {
    const int i = AxisIndex(axisName);
    return i < 0 ? 0.0f : S().axisSmooth[i];
}

float Input::GetAxisRaw(std::string_view axisName) {
    const int i = AxisIndex(axisName);
    return i < 0 ? 0.0f : S().axisRaw[i];
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    return axis == GamepadAxis::Count ? 0.0f : S().raw.Axis(axis);
}

void Input::SetBackend(std::shared_ptr<IInputBackend> backend) { S().backend = std::move(backend); }
const std::shared_ptr<IInputBackend>& Input::Backend() { return S().backend; }

void Input::NewFrame(float unscaledDeltaTime) {
    InputState& s = S();
    // Needed even without a backend, or the last polled keys would stay held after it is removed.
    s.raw.Clear();
    if (s.backend) s.backend->Poll(s.raw);
    s.touches.Update(s.raw);

    // A key tapped between two polls is in pressed but no longer in held. Merging them makes it
    // held for this frame, so the next frame can report its release.
    KeySet held = s.raw.held | s.raw.pressed;
    KeySet pressed = s.raw.pressed;
    bool primaryBegan = false;
    const int primary = s.touches.PrimaryIndex();
    if (primary >= 0) {
        const Touch& touch = s.touches.At(primary);
        primaryBegan = touch.phase == TouchPhase::Began;
        if (s.simulateMouse) {
            if (touch.IsDown()) held.set(KeyIndex(KeyCode::Mouse0));
            if (primaryBegan) pressed.set(KeyIndex(KeyCode::Mouse0));
        }
    }
    // The pointer is where the primary finger is, else where the mouse last moved to.
    if (primary >= 0 && s.simulateMouse) s.mouse = s.touches.At(primary).position;
    else if (s.raw.pointer != s.lastRawPointer) s.mouse = s.raw.pointer;
    // Only a change in the raw pointer moves the mouse. After a touch at (300, 200) ends, the
    // mouse stays there until the backend reports a different pointer.
    s.lastRawPointer = s.raw.pointer;

    // Both edges need the previous s.held, so it is overwritten last. Adding pressed reports a key
    // that was released and pressed again between polls, which the comparison alone would miss.
    s.down = (held & ~s.held) | pressed;
    s.up = s.held & ~held;
    s.held = held;
    // With simulation off a finger never sets Mouse0, so its landing is added here.
    s.primaryPointerDown = Test(s.down, KeyCode::Mouse0) || primaryBegan;

    for (int i = 0; i < AXIS_COUNT; ++i) {
        const AxisBinding& axis = AXES[i];
        const bool positive = Test(held, axis.positive[0]) || Test(held, axis.positive[1]);
        const bool negative = Test(held, axis.negative[0]) || Test(held, axis.negative[1]);
        const float keys = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        const float stick = DeadZone(s.raw.Axis(axis.stick));
        // Stepped every frame on the keys alone, even while the stick wins. With a key held for
        // 0.1 s the smoothed value is 0.3, so a stick at 0.5 decides GetAxis while GetAxisRaw
        // gives 1.
        const float smoothed = s.smoothers[i].Step(keys, unscaledDeltaTime);
        s.axisRaw[i] = Larger(keys, stick);
        s.axisSmooth[i] = Larger(smoothed, stick);
    }
}

void Input::Reset() {
    InputState& s = S();
    s.backend.reset();
    s.raw.Clear();
    s.held.reset();
    s.down.reset();
    s.up.reset();
    s.touches.Reset();
    s.mouse = s.lastRawPointer = Vector2(0.0f);
    s.primaryPointerDown = false;
    s.simulateMouse = true;
    for (int i = 0; i < AXIS_COUNT; ++i) {
        s.smoothers[i].Reset();
        s.axisRaw[i] = s.axisSmooth[i] = 0.0f;
    }
    s.reportedUnknownAxes.clear();
}

} // namespace Crashmoor
