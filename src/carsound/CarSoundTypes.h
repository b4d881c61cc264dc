#pragma once
// Registers the car sound controllers.

namespace Crashmoor {
void RegisterCarSoundTypes();
} // namespace Crashmoor
