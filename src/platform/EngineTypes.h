#pragma once
// Registers the engine's own component and asset types (physics, rendering, audio, UI) with
// the component and asset registries, so templates can name them. Idempotent.

namespace Crashmoor {
void RegisterEngineTypes();
} // namespace Crashmoor
