#pragma once
// Registers the render components that content can name.

namespace Crashmoor {
void RegisterRenderTypes();
} // namespace Crashmoor
