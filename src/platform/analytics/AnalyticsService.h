#pragma once
// AnalyticsService: the stand-in for the outside analytics service. It offers the three
// things the game asks of it: an asynchronous check of its dependencies that reports a
// status, its default application object, and logging an event by name.
//
// The check runs on a thread of its own (as the real service's task continuation does) and
// calls its completion there; how it ends is a setting: available at once, available after a
// delay, unavailable, or never. Events are appended to a JSON-lines file, by default
// "analytics.jsonl" in the save directory, one line per event:
//   {"name":"Game_session_started","parameters":{},"time":"2026-12-23T18:40:01.123Z"}
// (time in UTC). A file that cannot be written drops the event with one warning.
//
// Threads: LogEvent, the settings and Reset are main-thread calls; only the check's
// completion runs elsewhere. Reset waits for a running check to end.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Crashmoor {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// The service's default application object.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

enum class AnalyticsReadiness { Immediate, Late, Unavailable, Never };

class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;

    // How the next dependency checks end; Late completes after `delaySeconds` of real time or
    // when CompletePendingCheck() is called, whichever comes first.
    static void SetReadiness(AnalyticsReadiness readiness, double delaySeconds = 1.0);
    // Starts the check; `done` runs on the check's thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Lets a Late check complete now (tests).
    static void CompletePendingCheck();
    // Waits until a running check has completed (tests; returns at once when none runs or it never ends).
    static void WaitForCheck();
    // The default application object once the service is available, else null.
    static std::shared_ptr<AnalyticsApp> DefaultInstance();

    static void LogEvent(std::string_view name, const Parameters& parameters = {});
    // The events file (empty: "analytics.jsonl" in the save directory).
    static void SetLogFile(std::filesystem::path path);
    static std::filesystem::path LogFile();

    // Back to the defaults: immediate readiness, the default file, no check running.
    static void Reset();
};

} // namespace Crashmoor
