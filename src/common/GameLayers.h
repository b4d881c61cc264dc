#pragma once
// The game's layers: cars (8), the arena's terrain (9), detached car parts (10) and trigger
// volumes (11). Defined once at start-up, before content that names them is loaded
// (RegisterGameTypes does it). Idempotent.

namespace Crashmoor {
void RegisterGameLayers();
} // namespace Crashmoor
