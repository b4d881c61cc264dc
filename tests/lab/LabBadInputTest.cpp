// The balance lab given a folder that holds the user's files, a worker killed in the middle
// of a run and a lab killed or stopped while its workers play: it deletes and overwrites
// nothing of the user's, says plainly when it played fewer fights than asked, and leaves no
// worker behind.
#include "lab/BalanceReport.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace Crashmoor::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the real game binary as a balance lab in unfriendly conditions and looks at what is left on
// disk and in the process table. The folder tests prepare an out folder, let RunGame finish and
// compare files and messages. The process tests start the lab with StartLab, poll /proc and the
// worker's report file until it is busy, send a signal and collect the result with WaitLabExit.
// LabFileText gives an empty string for a file it cannot open, and ProcState relies on that to
// recognise a process that is gone.
std::string LabFileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the text is flushed and closed before the method returns and the
// lab sees the whole file.
void PutUserFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<fs::path> LabWorkFolders(const fs::path& out) {
    std::vector<fs::path> found;
    // With an error code a missing folder gives an empty list instead of an exception; the tests
    // poll before the lab has made its folder.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(out, ec))
        if (e.path().filename().string().starts_with("balance-work-")) found.push_back(e.path());
    return found;
}

// What the user had in the lab's --out folder before the run.
struct OutCase {
    const char* name;
    // Gets a path that does not exist yet, so a case can also make it a file instead of a folder.
    std::function<void(const fs::path& out)> prepare;
    int exitCode;
    std::string mustPrint;
    std::vector<std::pair<std::string, std::string>> keeps; // file in out, its text after the run
    // gtest finds this to print the parameter by name; without it the case would be dumped as raw
    // bytes.
    friend void PrintTo(const OutCase& c, std::ostream* os) { *os << c.name; }
};

// Has to stay above OUT_CASES: globals of one source file are initialised in order, and the table
// copies this text while it is built.
const std::string USER_NOTES = "the user's own notes\n";

const OutCase OUT_CASES[] = {
    // The folder name the lab once used for its scratch files is the user's now, a working
    // folder of an earlier run is that run's, and the lab's own files of an earlier run are
    // its to replace (one run for all three: a fight is slow in the sanitizer build).
    {"OnlyTheLabsOwnFilesAreReplaced",
     [](const fs::path& out) {
         PutUserFile(out / "work/notes.txt", USER_NOTES);
         PutUserFile(out / "balance-work-AAAAAA/worker-0.log", USER_NOTES);
         // The old file claims 40 fights, so finding 1 after the run shows it was replaced.
         PutUserFile(out / "balance.json", R"({"run": {"build": "old", "first_seed": 99}, "car_names": {}, "fights": 40})");
         PutUserFile(out / "balance.html", "<!DOCTYPE html>\n<html><head><title>Crashmoor balance lab</title></head></html>");
     },
     0, "wrote ", {{"work/notes.txt", USER_NOTES}, {"balance-work-AAAAAA/worker-0.log", USER_NOTES}}},
    {"AJsonFileOfTheUsersIsNotOverwritten", [](const fs::path& out) { PutUserFile(out / "balance.json", "{\"budget\": 12}\n"); }, 2,
     "balance.json is not a file the balance lab wrote; it is left as it is", {{"balance.json", "{\"budget\": 12}\n"}}},
    {"APageOfTheUsersIsNotOverwritten",
     [](const fs::path& out) { PutUserFile(out / "balance.html", "<!DOCTYPE html><title>My page</title>"); }, 2,
     "balance.html is not a file the balance lab wrote", {{"balance.html", "<!DOCTYPE html><title>My page</title>"}}},
    {"AFolderNamedLikeTheJsonIsNotReplaced", [](const fs::path& out) { PutUserFile(out / "balance.json/inside.txt", USER_NOTES); }, 2,
     "balance.json is not a file the balance lab wrote", {{"balance.json/inside.txt", USER_NOTES}}},
    {"ALinkNamedLikeThePageIsNotFollowed",
     [](const fs::path& out) {
         PutUserFile(out / "elsewhere.txt", USER_NOTES);
         // Opening balance.html for writing would go through the link and truncate elsewhere.txt,
         // which is why the target's text is what gets compared.
         fs::create_symlink(out / "elsewhere.txt", out / "balance.html");
     },
     2, "balance.html is not a file the balance lab wrote", {{"elsewhere.txt", USER_NOTES}}},
    {"AnOutThatIsAFile", [](const fs::path& out) { PutUserFile(out, USER_NOTES); }, 2, "cannot make the lab's folder", {}},
};

class LabOut : public ::testing::TestWithParam<OutCase> {};

TEST_P(LabOut, TheUsersFilesSurvive) {
    const OutCase& c = GetParam();
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    c.prepare(out);
    const GameRun run = RunGame({"--balance", "1", "--workers", "1", "--out", out.string()}, dir.Path());
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.mustPrint), std::string::npos) << c.mustPrint << "\nin:\n" << run.err;
    for (const auto& [file, text] : c.keeps) EXPECT_EQ(LabFileText(out / file), text) << file;
    // In the refused cases the out folder still holds what the user put there, so there are no
    // results to read.
    if (c.exitCode == 0) {
        EXPECT_EQ(Json::parse(LabFileText(out / "balance.json"))["fights"], 1);
        EXPECT_NE(LabFileText(out / "balance.html").find("1 fights"), std::string::npos);
        // Its own working folder went; the one the user had stays.
        for (const fs::path& w : LabWorkFolders(out)) EXPECT_EQ(w.filename(), "balance-work-AAAAAA");
    }
}

// gtest allows only letters, digits and underscores in these names, so a case's `name` must keep
// to that.
INSTANTIATE_TEST_SUITE_P(Folders, LabOut, ::testing::ValuesIn(OUT_CASES), [](const auto& info) { return std::string(info.param.name); });

// ---- Processes ------------------------------------------------------------------------

pid_t StartLab(const std::vector<std::string>& args, const fs::path& scratch) {
    // `raw` points into these strings, so the list must be complete before the pointers are taken
    // and must live until the exec. execv needs the closing null pointer.
    std::vector<std::string> argv{CRASHMOOR_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string err = (scratch / "lab.err").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Runs in the child only. _exit leaves without running the test program's exit handlers,
        // and the unusual codes set a failed redirection (121) or exec (123) apart from the lab's
        // own results.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(121);
        ::execv(raw[0], raw.data());
        ::_exit(123);
    }
    return pid;
}

// /proc/PID/stat: "pid (name) state ppid ...".
std::pair<char, pid_t> ProcState(pid_t pid) {
    const std::string stat = LabFileText("/proc/" + std::to_string(pid) + "/stat");
    // Searches from the end because a process name may itself contain ")". In "42 (lab) S 7" the
    // bracket is at 7, the state at 9 and the parent's id at 11.
    const size_t close = stat.rfind(')');
    // No such process, or a line cut short: '-' stands for gone, and parent 0 matches no lab.
    if (close == std::string::npos || close + 4 > stat.size()) return {'-', 0};
    return {stat[close + 2], static_cast<pid_t>(std::atol(stat.c_str() + close + 4))};
}

std::vector<pid_t> ChildProcesses(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        // /proc also holds entries such as "meminfo"; only names made of digits are processes, and
        // stol would throw on the others.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (ProcState(pid).second == parent) children.push_back(pid);
    }
    return children;
}

bool ProcessAlive(pid_t pid) {
    // A zombie has ended and merely waits for its parent to collect it, so it counts as dead;
    // otherwise a worker not yet collected would look like a survivor.
    const char state = ProcState(pid).first;
    return state != '-' && state != 'Z' && state != 'X';
}

// Reads worker 0's file alone, which is enough for the test that uses it, as that one runs a
// single worker.
size_t WorkerReportLines(const fs::path& out) {
    size_t n = 0;
    for (const fs::path& w : LabWorkFolders(out)) {
        std::ifstream in(w / "worker-0.jsonl");
        for (std::string l; std::getline(in, l);) n += !l.empty();
    }
    return n;
}

// Waits (up to a minute, for slow sanitizer builds) until `done` holds.
bool WaitUpToAMinute(const std::function<bool()>& done) {
    // 1200 rounds of 50 ms make the minute; the last call after the loop still catches a change
    // during the final sleep.
    for (int i = 0; i < 1200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Blocks until the process ends and collects it, so it may be called once for each pid. The exit
// code is -1 when a signal ended the process, and `signal` is 0 when it exited by itself.
int WaitLabExit(pid_t pid, int* signal) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LabWorkers, AWorkerKilledMidRunMarksBothFilesIncomplete) {
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    const pid_t lab = StartLab({"--balance", "12", "--workers", "1", "--out", out.string()}, dir.Path());
    std::vector<pid_t> workers;
    // Waits for a finished fight before looking for the worker, so at least one is on record when
    // it is killed. Twelve fights leave enough to play for the kill to land in the middle.
    ASSERT_TRUE(WaitUpToAMinute([&] { return WorkerReportLines(out) >= 1 && !(workers = ChildProcesses(lab)).empty(); }));
    ASSERT_EQ(workers.size(), 1u);
    ::kill(workers[0], SIGKILL);
    int signal = 0;
    const int code = WaitLabExit(lab, &signal);
    const std::string err = LabFileText(dir.Path() / "lab.err");
    EXPECT_EQ(code, 1) << err;
    const Json stats = Json::parse(LabFileText(out / "balance.json"));
    // How far the worker got depends on timing, so the count is read from the file and then has to
    // agree with the JSON mark, the page and the error output.
    const int played = stats["run"]["fights_played"].get<int>();
    EXPECT_GE(played, 1);
    EXPECT_LT(played, 12);
    EXPECT_EQ(stats["fights"], played);
    const std::string mark = "incomplete: " + std::to_string(played) + " of 12 fights";
    EXPECT_EQ(stats["incomplete"], mark);
    EXPECT_NE(LabFileText(out / "balance.html").find(mark), std::string::npos);
    EXPECT_NE(err.find("lab worker 0 played"), std::string::npos) << err;
    EXPECT_NE(err.find(mark), std::string::npos) << err;
    // The dead worker's log is kept for whoever looks into it.
    EXPECT_EQ(LabWorkFolders(out).size(), 1u);
}

TEST(LabWorkers, OnlyAnIncompleteRunsPageIsMarked) {
    Json stats = BalanceStats::Compute({}, {});
    // A run without fights is not incomplete in itself; the page goes by the field set below. The
    // angle brackets in the next search ask for the mark as the whole text of an element.
    EXPECT_EQ(BalanceReport::Html(stats).find("incomplete"), std::string::npos);
    stats["incomplete"] = "incomplete: 3 of 12 fights";
    EXPECT_NE(BalanceReport::Html(stats).find(">incomplete: 3 of 12 fights<"), std::string::npos);
}

struct StopCase {
    const char* name;
    int signal;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class LabStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(LabStopped, NoWorkerOutlivesTheLab) {
    const int stop = GetParam().signal;
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    const pid_t lab = StartLab({"--balance", "200", "--workers", "2", "--out", out.string()}, dir.Path());
    std::vector<pid_t> workers;
    // The pids have to be noted before the signal: once the lab is dead its workers get another
    // parent and can no longer be found as its children.
    ASSERT_TRUE(WaitUpToAMinute([&] { return (workers = ChildProcesses(lab)).size() == 2; }));
    ::kill(lab, stop);
    int signal = 0;
    const int code = WaitLabExit(lab, &signal);
    const std::string err = LabFileText(dir.Path() / "lab.err");
    for (pid_t w : workers) EXPECT_TRUE(WaitUpToAMinute([&] { return !ProcessAlive(w); })) << "worker " << w << " outlived the lab";
    // SIGKILL cannot be caught, so no message or file can be expected from the lab; that its
    // workers ended is all there is to check.
    if (stop == SIGKILL) {
        EXPECT_EQ(signal, SIGKILL);
        return;
    }
    // Stopped, not killed: it says so and writes what was played, marked.
    EXPECT_EQ(code, 128 + stop) << err;
    EXPECT_NE(err.find("stopped by signal " + std::to_string(stop)), std::string::npos) << err;
    const Json stats = Json::parse(LabFileText(out / "balance.json"));
    // The signal may come before the first fight is over, so the count can be 0 and the mark is
    // built from whatever the file says.
    EXPECT_EQ(stats["incomplete"], "incomplete: " + std::to_string(stats["run"]["fights_played"].get<int>()) + " of 200 fights");
}

INSTANTIATE_TEST_SUITE_P(Signals, LabStopped,
                         ::testing::Values(StopCase{"Kill", SIGKILL}, StopCase{"Terminate", SIGTERM}, StopCase{"HangUp", SIGHUP},
                                           StopCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Crashmoor::Testing
