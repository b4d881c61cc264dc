#include "platform/input/ScriptedInput.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace Crashmoor {

void ScriptedInput::Tap(KeyCode key) {
    _state.Press(key);
    _state.Release(key);
}

void ScriptedInput::PressPointer(const Vector2& pixels) {
    _state.SetPointer(pixels);
    _state.Press(KeyCode::Mouse0);
}

void ScriptedInput::SetAxis(std::string_view axisName, float value) {
    if (axisName == "Horizontal") _state.SetGamepadAxis(GamepadAxis::LeftX, value);
    else if (axisName == "Vertical") _state.SetGamepadAxis(GamepadAxis::LeftY, value);
    else Log::Warning("scripted input has no axis \"" + std::string(axisName) + "\"");
}

void ScriptedInput::At(uint64_t poll, Action action) {
    // After every action already scheduled for the same poll, so they run in the order given.
    auto it = std::upper_bound(_schedule.begin() + static_cast<std::ptrdiff_t>(_nextScheduled), _schedule.end(), poll,
                               [](uint64_t p, const Scheduled& s) { return p < s.poll; });
    _schedule.insert(it, Scheduled{poll, std::move(action)});
}

void ScriptedInput::Poll(RawInputState& next) {
    ++_polls;
    // An action may schedule more; index, do not iterate.
    while (_nextScheduled < _schedule.size() && _schedule[_nextScheduled].poll <= _polls) {
        Action action = std::move(_schedule[_nextScheduled].action);
        ++_nextScheduled;
        action(*this);
    }
    _state.Fill(next);
}

} // namespace Crashmoor
