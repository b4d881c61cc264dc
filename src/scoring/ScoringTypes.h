#pragma once
// Registers the round's scoreboard.

namespace Crashmoor {
void RegisterScoringTypes();
} // namespace Crashmoor
