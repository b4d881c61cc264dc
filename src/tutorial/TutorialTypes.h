#pragma once
// Registers the tutorial's components so the "Main/Tutorial" template can name them.

namespace Crashmoor {
void RegisterTutorialTypes();
} // namespace Crashmoor
