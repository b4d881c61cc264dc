#pragma once
// Registers the paint data assets (paints, palettes, material packs) and the car body shader.

namespace Crashmoor {
void RegisterPaintTypes();
} // namespace Crashmoor
