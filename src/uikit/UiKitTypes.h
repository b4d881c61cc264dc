#pragma once
// Registers the shared UI pieces (menu windows, rating lines, the no-connection window).

namespace Crashmoor {
void RegisterUiKitTypes();
} // namespace Crashmoor
