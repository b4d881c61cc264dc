#pragma once
// Registers the fight runner's components (the autopilot).

namespace Crashmoor {
void RegisterFightTypes();
} // namespace Crashmoor
