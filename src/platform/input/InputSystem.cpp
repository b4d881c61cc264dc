/*
 * Passes the clock's unscaled frame time to Input::NewFrame.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

namespace Crashmoor {

void InputSystem::BeginFrame() { Input::NewFrame(_world.GetClock().unscaledDeltaTime); }

} // namespace Crashmoor
