#pragma once
// Registers the fight HUD's component types so content can name them.

namespace Crashmoor {
void RegisterHudTypes();
} // namespace Crashmoor
