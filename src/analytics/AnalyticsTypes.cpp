/*
 * Registers the analytics manager with the component registry under its class name.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsManager.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterAnalyticsTypes() { ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager"); }

} // namespace Crashmoor
