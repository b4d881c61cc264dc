#pragma once
// Registers the collision and damage components so that car models can name them.

namespace Crashmoor {
void RegisterDamageTypes();
} // namespace Crashmoor
