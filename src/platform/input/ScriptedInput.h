#pragma once
// ScriptedInput: a backend driven by code — tests, the autopilot, replays of a recorded fight.
//
// Each call changes what the backend holds from the next poll on, until changed again:
// Press(Space) holds Space from the next frame on; Release lets it go. A press and release
// before the next poll is a tap: one frame down, then up (see Input.h). At(poll, action)
// schedules a change: the action runs just before the given poll (1 = the first poll) and
// its changes show in that frame. Pointer positions are screen pixels, origin bottom left.
// SetAxis("Horizontal" | "Vertical", value) moves the left stick (value in [-1, 1]); other
// names log a warning and change nothing.

#include "platform/input/IInputBackend.h"
#include "platform/input/InputAccumulator.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Crashmoor {

class ScriptedInput final : public IInputBackend {
public:
    using Action = std::function<void(ScriptedInput&)>;

    void Press(KeyCode key) { _state.Press(key); }
    void Release(KeyCode key) { _state.Release(key); }
    // Press and release before the next poll.
    void Tap(KeyCode key);

    // Left mouse button at a position.
    void PressPointer(const Vector2& pixels);
    void MovePointer(const Vector2& pixels) { _state.SetPointer(pixels); }
    void ReleasePointer() { _state.Release(KeyCode::Mouse0); }

    void SetAxis(std::string_view axisName, float value);
    void SetGamepadAxis(GamepadAxis axis, float value) { _state.SetGamepadAxis(axis, value); }

    bool BeginTouch(int fingerId, const Vector2& pixels) { return _state.BeginTouch(fingerId, pixels); }
    bool MoveTouch(int fingerId, const Vector2& pixels) { return _state.MoveTouch(fingerId, pixels); }
    bool EndTouch(int fingerId) { return _state.EndTouch(fingerId); }
    bool CancelTouch(int fingerId) { return _state.EndTouch(fingerId, true); }

    // Lets go of everything (keys, buttons, fingers, sticks).
    void ReleaseAll() { _state.ReleaseAll(); }

    void At(uint64_t poll, Action action);
    // Polls so far.
    uint64_t PollCount() const { return _polls; }

    void Poll(RawInputState& next) override;

private:
    struct Scheduled {
        uint64_t poll;
        Action action;
    };

    InputAccumulator _state;
    std::vector<Scheduled> _schedule; // sorted by poll, stable
    size_t _nextScheduled = 0;
    uint64_t _polls = 0;
};

} // namespace Crashmoor
