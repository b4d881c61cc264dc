#pragma once
// LabWorkers: the balance lab's worker processes and the signals that stop a run.
//
// A worker is this same binary run as a headless fight loop (see BalanceLab.h). It must
// never outlive the lab: each is started with a parent-death signal (SIGKILL, Linux's
// PR_SET_PDEATHSIG), so a lab killed outright (SIGKILL included) takes its workers with it,
// and a worker whose lab was already gone when it started ends at once. SIGINT, SIGTERM and
// SIGHUP to the lab are caught from before the first worker starts: the lab then kills its
// workers itself, waits for them and writes what was played, marked incomplete.

#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace Crashmoor {

struct LabWorkers {
    // Starts `exe args...` with stdout and stderr in `log`; -1 when fork failed.
    static pid_t Spawn(const std::filesystem::path& exe, const std::vector<std::string>& args, const std::filesystem::path& log);

    // Catches SIGINT, SIGTERM and SIGHUP for as long as it lives (the previous handlers come
    // back after), so that a stop request is seen between two looks at the workers.
    class StopSignals {
    public:
        StopSignals();
        ~StopSignals();
        StopSignals(const StopSignals&) = delete;
        StopSignals& operator=(const StopSignals&) = delete;
        // The signal that asked the run to stop, or 0.
        static int Received();

    private:
        struct sigaction _previous[3];
    };
};

} // namespace Crashmoor
