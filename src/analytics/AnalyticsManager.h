#pragma once
// AnalyticsManager: reports the game's named events to the analytics service
// (platform/analytics/AnalyticsService.h). Events carry a name and no parameters.
//
// One lives in the menu scene (EnsureExists makes it when there is none). On creation it
// becomes the current manager, starts the service's dependency check (unless in debug mode
// or the service is already known to be ready; the ready flag is shared by every manager),
// sends "Game_session_started", and waits for the player's first touch or key to send
// "Player_controls_start". The static senders go through the current manager and do nothing
// when there is none. In debug mode events go to the debug log ("Analytics: " + name).
//
// While the check is under way, events are queued (at most MAX_QUEUED) and sent in order once
// the service is ready; if the service turns out unavailable they are dropped and the error
// is logged once. Milestones (Milestone.h) are heard through one subscription for the whole
// program, so each milestone is sent once however many managers have existed.
//
// Threads: the check completes on the service's thread and only sets the ready or failed
// flags; everything else, the queue included, runs on the frame loop.

#include "common/Milestone.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class AnalyticsManager : public Component {
public:
    static constexpr const char* OBJECT_NAME = "ANALYTICS_MANAGER";
    static constexpr size_t MAX_QUEUED = 64;

    static Ref<AnalyticsManager> Current() { return s_current; }
    // Makes a manager in the current world when none lives.
    static Ref<AnalyticsManager> EnsureExists();

    // Sends event `s` through the current manager.
    static void HandleEvent(std::string_view s);
    // "Upgrade_bought": an upgrade step was bought.
    static void OnUpgradeBought();
    // "League_completed": a league was left for the next one.
    static void OnLeagueCompleted();
    // The event of a milestone, or none (ThirdRoundCompleted has none).
    static std::optional<std::string_view> EventOf(Milestone m);

    void OnSessionStarted();
    void OnMilestoneReached(Milestone m);

    static bool FirebaseReady();
    // Events waiting for the service (oldest first).
    static const std::vector<std::string>& QueuedEvents() { return s_queue; }
    // Forgets the ready flag and the queue (tests that start a fresh service).
    static void TEST_Reset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Fields<AnalyticsManager>& f);

    bool _debugMode = false;

private:
    void i_HandleEvent(std::string_view s);
    void FlushQueue();
    Routine TouchRoutine();

    static inline Ref<AnalyticsManager> s_current;
    static inline std::vector<std::string> s_queue;
};

} // namespace Crashmoor
