#pragma once

namespace Crashmoor {

// Registers the screen effects' components (radial blur, grass trampling, material passes).
void RegisterEffectsTypes();

} // namespace Crashmoor
