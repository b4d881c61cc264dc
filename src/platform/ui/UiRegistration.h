#pragma once
// Registers the UI components that content can name.

namespace Crashmoor {
void RegisterUiTypes();
} // namespace Crashmoor
