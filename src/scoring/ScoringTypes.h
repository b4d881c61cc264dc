#pragma once
// Registers the round's scoreboard and the player's nitro refill.

namespace Crashmoor {
void RegisterScoringTypes();
} // namespace Crashmoor
