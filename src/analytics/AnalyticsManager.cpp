/*
 * Turns game happenings into named analytics events and gets them to the service whatever state
 * its start-up is in. The static senders hand a name to the current manager, which writes it to
 * the log in debug mode, sends it, queues it or drops it. The dependency check finishes on another
 * thread, so its completion leaves its result in atomics that the frame loop reads. Those flags,
 * the queue and the once-per-launch marks belong to the process and outlive a manager.
 */
#include "analytics/AnalyticsManager.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Crashmoor {

namespace {
// Written by the dependency check's completion (on the service's thread), read by the frame loop.
std::atomic<bool> s_firebaseReady{false};
std::atomic<bool> s_checkRunning{false};
// -1 means no failure is waiting to be reported.
std::atomic<int> s_failedStatus{-1}; // a DependencyStatus once the check failed
// Guards s_app, which the check's completion and TEST_Reset may touch from different threads.
std::mutex s_appMutex;
std::shared_ptr<AnalyticsApp> s_app;
// The launch's own events go out once per launch, however many menu worlds (one a fight)
// make a manager of their own.
bool s_sessionStartSent = false;
bool s_controlsStartSent = false;

// Made on first use and kept for the whole process, so it outlives the manager that fills it.
Subscription& MilestoneSubscription() {
    static Subscription subscription;
    return subscription;
}
} // namespace

void AnalyticsManager::Describe(Fields<AnalyticsManager>& f) { CM_FIELD(f, _debugMode); }

Ref<AnalyticsManager> AnalyticsManager::EnsureExists() {
    if (!s_current)
        if (World* world = World::Current()) world->CreateObject(OBJECT_NAME)->AddComponent<AnalyticsManager>();
    return s_current;
}

bool AnalyticsManager::FirebaseReady() { return s_firebaseReady.load(); }

void AnalyticsManager::TEST_Reset() {
    s_firebaseReady = false;
    s_checkRunning = false;
    s_failedStatus = -1;
    {
        std::lock_guard lock(s_appMutex);
        s_app.reset();
    }
    s_queue.clear();
    s_sessionStartSent = false;
    s_controlsStartSent = false;
}

void AnalyticsManager::Awake() {
    s_current = this;
    // A manager made during a running check shares that check's result. After a failed check both
    // flags are false, so the next manager starts a new one.
    if (!_debugMode && !s_firebaseReady && !s_checkRunning) {
        s_checkRunning = true;
        s_failedStatus = -1;
        AnalyticsService::CheckAndFixDependenciesAsync([](DependencyStatus status) {
            if (status == DependencyStatus::Available) {
                auto app = AnalyticsService::DefaultInstance();
                {
                    std::lock_guard lock(s_appMutex);
                    s_app = app;
                }
                // Ready is raised only once the app is stored. An available service that yields no
                // app counts as a failure.
                s_firebaseReady = app != nullptr;
                if (!app) s_failedStatus = static_cast<int>(DependencyStatus::UnavailableOther);
            } else {
                s_failedStatus = static_cast<int>(status);
            }
            // Cleared last, after the outcome is stored: i_HandleEvent relies on this order to
            // tell a finished check from one under way.
            s_checkRunning = false;
        });
    }
    // Must come after the check is started: before that the service is neither ready nor checking,
    // and the event would be dropped instead of queued.
    OnSessionStarted();
    // The handler looks up s_current on each call instead of capturing this, so it stays valid
    // after this manager is destroyed.
    if (!MilestoneSubscription().Active())
        MilestoneSubscription() = MilestoneExtension::OnMilestoneReachedEvent().Subscribe([](Milestone m) {
            if (s_current) s_current->OnMilestoneReached(m);
        });
    if (!s_controlsStartSent) StartRoutine(TouchRoutine(), "first controls");
}

void AnalyticsManager::OnDestroy() {
    // A newer manager may already have taken over in its Awake, and then it must stay current.
    if (s_current.Get() == this) s_current = nullptr;
}

Routine AnalyticsManager::TouchRoutine() {
    co_await WaitUntil([] { return Input::TouchCount() > 0 || Input::AnyKeyDown() || Input::GetMouseButtonDown(0); });
    // Another manager's routine may have sent the event while this one waited, so the mark is
    // checked again.
    if (s_controlsStartSent) co_return;
    s_controlsStartSent = true;
    HandleEvent("Player_controls_start");
}

void AnalyticsManager::Update() {
    // Taking the value and putting -1 back is one atomic step, so a failure is reported by one
    // Update and a status stored meanwhile is not lost.
    const int failed = s_failedStatus.exchange(-1);
    if (failed >= 0) {
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                   DependencyStatusName(static_cast<DependencyStatus>(failed)));
        s_queue.clear();
    }
    if (s_firebaseReady && !s_queue.empty()) FlushQueue();
}

void AnalyticsManager::FlushQueue() {
    // The swap empties s_queue before sending, so an event added during the loop goes into the
    // fresh queue and cannot invalidate the iteration.
    std::vector<std::string> queue;
    queue.swap(s_queue);
    for (const std::string& name : queue) AnalyticsService::LogEvent(name);
}

// When the queue already holds MAX_QUEUED events the new one is dropped and the older ones are
// kept.
void AnalyticsManager::i_HandleEvent(std::string_view s) {
    if (_debugMode) {
        Log::Info(std::string("Analytics: ") + std::string(s));
        return;
    }
    // Read "running" first: the check sets ready before it stops running.
    const bool checking = s_checkRunning;
    if (s_firebaseReady) {
        FlushQueue(); // older events first
        AnalyticsService::LogEvent(s);
        return;
    }
    // Still starting: keep it for when the service is ready. A failed service drops it.
    if (checking && s_queue.size() < MAX_QUEUED) s_queue.emplace_back(s);
}

void AnalyticsManager::HandleEvent(std::string_view s) {
    if (s_current) s_current->i_HandleEvent(s);
}

void AnalyticsManager::OnUpgradeBought() { HandleEvent("Upgrade_bought"); }
void AnalyticsManager::OnLeagueCompleted() { HandleEvent("League_completed"); }
void AnalyticsManager::OnSessionStarted() {
    if (s_sessionStartSent) return;
    s_sessionStartSent = true;
    HandleEvent("Game_session_started");
}

std::optional<std::string_view> AnalyticsManager::EventOf(Milestone m) {
    switch (m) {
    case Milestone::FirstRoundCompleted: return "First_round_completed";
    case Milestone::FirstUpgradeBought: return "First_upgrade_bought";
    case Milestone::SecondRoundStarted: return "Second_round_started";
    case Milestone::SecondRoundCompleted: return "Second_round_completed";
    case Milestone::FirstLeagueCompleted: return "First_league_completed";
    case Milestone::GarageOpened: return "Car_shop_opened";
    case Milestone::NewCarBought: return "New_car_bought";
    case Milestone::SecondLeagueCompleted: return "Second_league_completed";
    case Milestone::ThirdLeagueCompleted: return "Third_league_completed";
    case Milestone::ThirdRoundCompleted: return std::nullopt;
    }
    // Reached only by a value outside the listed milestones.
    return std::nullopt;
}

void AnalyticsManager::OnMilestoneReached(Milestone m) {
    if (auto name = EventOf(m)) HandleEvent(*name);
}

} // namespace Crashmoor
