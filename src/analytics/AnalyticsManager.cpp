#include "analytics/AnalyticsManager.h"

namespace Crashmoor {

// No analytics manager exists in the scene yet, and without one the senders send nothing.
void AnalyticsManager::OnUpgradeBought() {}
void AnalyticsManager::OnLeagueCompleted() {}

} // namespace Crashmoor
