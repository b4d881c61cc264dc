#pragma once
// Registers the sound subsystem's components and data assets.

namespace Crashmoor {
void RegisterAudioTypes();
} // namespace Crashmoor
