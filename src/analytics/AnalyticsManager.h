#pragma once
// AnalyticsManager: reports the game's named events to the analytics service.
//
// For now only the two senders that saved progress calls exist. They send through the
// scene's analytics manager, and with none in the scene (as now) they do nothing.

namespace Crashmoor {

class AnalyticsManager {
public:
    // "Upgrade_bought": an upgrade step was bought.
    static void OnUpgradeBought();
    // "League_completed": a league was left for the next one.
    static void OnLeagueCompleted();
};

} // namespace Crashmoor
