#pragma once
// Registers every component and data-asset type of the game (and of the engine) and the
// game's layers, so that content can name them. Call once at start-up, before any content
// is loaded. Idempotent.

namespace Crashmoor {
void RegisterGameTypes();
} // namespace Crashmoor
