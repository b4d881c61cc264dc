#pragma once
// IInputBackend: where input comes from (SDL's events, a test script, the autopilot).
//
// The engine polls the active backend once per frame, at the start of the frame (see
// InputSystem.h), giving it a cleared RawInputState to fill (see RawInputState.h for what
// each field means). A backend keeps its own state between polls and forgets what it has
// reported once (presses since the last poll, lifted fingers). Main thread only.

#include "platform/input/RawInputState.h"

namespace Crashmoor {

class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual void Poll(RawInputState& next) = 0;
};

} // namespace Crashmoor
