/*
 * Simulates an analytics service around one process-wide state reached through State().
 * CheckAndFixDependenciesAsync takes the readiness and delay set beforehand and starts a thread,
 * which sets `available` and then calls the completion; DefaultInstance gives out its object only
 * while `available` is set. The mutex guards what the check's thread shares with its callers, and
 * `released` together with `wake` ends a late wait early. Starting another check or resetting
 * joins the previous thread first. Event logging is independent of this: LogEvent appends to the
 * file whatever the check reported.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

namespace Crashmoor {

namespace {
// `file` and `warned` are used without the mutex by LogEvent and SetLogFile, so those calls must
// stay on the main thread.
struct ServiceState {
    std::mutex mutex;
    std::condition_variable wake;
    AnalyticsReadiness readiness = AnalyticsReadiness::Immediate;
    double delaySeconds = 1.0;
    bool released = false;
    bool available = false;
    bool running = false;
    std::thread thread;
    std::filesystem::path file;
    bool warned = false;
};

// Never destroyed: a check may still be running on its thread when the program exits.
ServiceState& State() {
    static ServiceState* state = new ServiceState;
    return *state;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Keeps only the part below one second: 1700000000123 ms gives 123. The zero-padded format
    // below turns 7 into "007", so times of equal length sort as text.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms));
    return out;
}

// Call this without holding the mutex, and never from the check's own completion, since a thread
// cannot join itself.
void JoinThread(ServiceState& s) {
    std::thread thread;
    {
        std::lock_guard lock(s.mutex);
        s.released = true; // a late check still waiting ends now
        // Moved out under the lock but joined after it: the check needs the mutex to finish, so
        // joining while holding it would deadlock.
        thread = std::move(s.thread);
    }
    s.wake.notify_all();
    if (thread.joinable()) thread.join();
}
} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

void AnalyticsService::SetReadiness(AnalyticsReadiness readiness, double delaySeconds) {
    ServiceState& s = State();
    std::lock_guard lock(s.mutex);
    s.readiness = readiness;
    s.delaySeconds = delaySeconds;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ServiceState& s = State();
    // Also needed for the assignment to `s.thread` below: assigning over a thread that is still
    // joinable terminates the program.
    JoinThread(s); // one check at a time
    AnalyticsReadiness readiness;
    double delay;
    {
        std::lock_guard lock(s.mutex);
        readiness = s.readiness;
        delay = s.delaySeconds;
        s.released = false;
        // No thread starts and `done` is never called; `available` keeps what an earlier check
        // left.
        if (readiness == AnalyticsReadiness::Never) return;
        s.running = true;
    }
    s.thread = std::thread([readiness, delay, done = std::move(done)] {
        ServiceState& st = State();
        {
            std::unique_lock lock(st.mutex);
            // The predicate covers spurious wake-ups and a release that came before the wait
            // began.
            if (readiness == AnalyticsReadiness::Late)
                st.wake.wait_for(lock, std::chrono::duration<double>(delay), [&] { return st.released; });
            // Set before the completion runs, so `done` can already fetch DefaultInstance().
            st.available = readiness != AnalyticsReadiness::Unavailable;
        }
        // Called with the mutex free, because DefaultInstance() and the settings lock it
        // themselves.
        if (done) done(readiness == AnalyticsReadiness::Unavailable ? DependencyStatus::UnavailableMissing : DependencyStatus::Available);
        std::lock_guard lock(st.mutex);
        st.running = false;
    });
}

void AnalyticsService::CompletePendingCheck() {
    ServiceState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Changed under the lock, so it cannot fall between the waiting thread's test and its
        // sleep, where the notification would be lost.
        s.released = true;
    }
    s.wake.notify_all();
}

void AnalyticsService::WaitForCheck() {
    ServiceState& s = State();
    std::thread thread;
    {
        std::lock_guard lock(s.mutex);
        if (s.readiness == AnalyticsReadiness::Late && !s.released) return; // would wait its whole delay
        thread = std::move(s.thread);
    }
    if (thread.joinable()) thread.join();
}

std::shared_ptr<AnalyticsApp> AnalyticsService::DefaultInstance() {
    ServiceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.available) return nullptr;
    // Made on the first successful call and kept across Reset, so callers share one object.
    static auto app = std::make_shared<AnalyticsApp>();
    return app;
}

void AnalyticsService::SetLogFile(std::filesystem::path path) {
    ServiceState& s = State();
    s.file = std::move(path);
    s.warned = false;
}

std::filesystem::path AnalyticsService::LogFile() {
    ServiceState& s = State();
    if (!s.file.empty()) return s.file;
    return Application::SaveDirectory() / "analytics.jsonl";
}

void AnalyticsService::LogEvent(std::string_view name, const Parameters& parameters) {
    nlohmann::json line;
    line["name"] = std::string(name);
    line["parameters"] = nlohmann::json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    line["time"] = UtcNow();
    const std::filesystem::path path = LogFile();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside values are escaped, so
    // an event stays on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !State().warned) {
        State().warned = true;
        Log::Warning("analytics events cannot be written to " + path.string());
    }
}

void AnalyticsService::Reset() {
    ServiceState& s = State();
    // Must come before the lock below, since JoinThread takes the same mutex.
    JoinThread(s);
    std::lock_guard lock(s.mutex);
    s.readiness = AnalyticsReadiness::Immediate;
    s.delaySeconds = 1.0;
    s.released = false;
    s.available = false;
    s.running = false;
    s.file.clear();
    s.warned = false;
}

} // namespace Crashmoor
