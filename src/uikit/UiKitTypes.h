#pragma once
// Registers the shared UI pieces (menu windows, rating lines, the no-connection window, flags).

namespace Crashmoor {
void RegisterUiKitTypes();
} // namespace Crashmoor
