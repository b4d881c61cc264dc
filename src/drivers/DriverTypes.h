#pragma once
// Registers the player's input components (control layouts, the input module, the keyboard
// module, the control switch and the autopilot) so that content can name them.

namespace Crashmoor {
void RegisterDriverTypes();
} // namespace Crashmoor
