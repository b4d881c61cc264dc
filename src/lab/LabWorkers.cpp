#include "lab/LabWorkers.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Crashmoor {
namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_labStop = 0;

extern "C" void OnLabStopSignal(int signal) { g_labStop = signal; }

} // namespace

pid_t LabWorkers::Spawn(const std::filesystem::path& exe, const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> argv{exe.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t lab = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // From here on only async-signal-safe calls: the lab may have other threads.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != lab) ::_exit(125); // the lab ended before the signal was armed
    // The lab's stop handlers are not the worker's: it starts with the defaults.
    for (int s : STOP_SIGNALS) ::signal(s, SIG_DFL);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    ::execv(raw[0], raw.data());
    ::_exit(127);
}

LabWorkers::StopSignals::StopSignals() {
    g_labStop = 0;
    struct sigaction action {};
    action.sa_handler = OnLabStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(STOP_SIGNALS); ++i) sigaction(STOP_SIGNALS[i], &action, &_previous[i]);
}

LabWorkers::StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(STOP_SIGNALS); ++i) sigaction(STOP_SIGNALS[i], &_previous[i], nullptr);
}

int LabWorkers::StopSignals::Received() { return g_labStop; }

} // namespace Crashmoor
