#pragma once
namespace Crashmoor {
// Registers the UI components content may name.
void RegisterUiTypes();
} // namespace Crashmoor
