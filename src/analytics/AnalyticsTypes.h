#pragma once

namespace Crashmoor {

// Registers the analytics components.
void RegisterAnalyticsTypes();

} // namespace Crashmoor
