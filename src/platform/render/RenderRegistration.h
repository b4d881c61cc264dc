#pragma once
// Registers the render components and data assets that content can name.

namespace Crashmoor {
void RegisterRenderTypes();
} // namespace Crashmoor
