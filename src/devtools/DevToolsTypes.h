#pragma once

namespace Crashmoor {

// Registers the developer tools' components.
void RegisterDevToolsTypes();

} // namespace Crashmoor
