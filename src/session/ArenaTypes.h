#pragma once
// Registers the arena's components: the level manager and loader, level settings, the
// spawn-position scripts, trampolines, decoration variants and the restart control.

namespace Crashmoor {
void RegisterArenaTypes();
} // namespace Crashmoor
