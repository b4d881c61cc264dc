#pragma once
// Registers the fight's components and data assets, and the order of their creation steps
// inside one instantiated session: the game manager, then the level manager, then the rest.

namespace Crashmoor {

// Creation-step order of the session's first two components (lower runs first; others 0).
// GameManager registers with the session types, LevelManager with the arena types.
inline constexpr int GAME_MANAGER_EXECUTION_ORDER = -200;
inline constexpr int LEVEL_MANAGER_EXECUTION_ORDER = -100;

void RegisterSessionTypes();

} // namespace Crashmoor
