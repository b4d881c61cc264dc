#pragma once
// Registers the menu scene's component types so content can name them.

namespace Crashmoor {
void RegisterMenuTypes();
} // namespace Crashmoor
