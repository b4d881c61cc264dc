/*
 * Runs a batch of headless fights in child processes and turns their reports into the lab's two
 * published files. Run splits the seeds into blocks, starts one worker per block, then polls until
 * every started worker has been reaped, counting report lines for the progress display. Only then
 * does it merge the JSON lines, sort them by seed, compute the statistics and publish. The order
 * matters: the stop signals are caught before the first spawn, and the working folder is removed
 * only after both files are out.
 */
#include "lab/BalanceLab.h"

#include "lab/BalanceCatalogue.h"
#include "lab/BalanceReport.h"
#include "lab/BalanceStats.h"
#include "lab/LabFolder.h"
#include "lab/LabWorkers.h"
#include "platform/resources/Resources.h"
#include "replay/Replay.h"

#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace Crashmoor {
namespace {

namespace fs = std::filesystem;
using LabJson = BalanceStats::Json;

// One started child process. An exitCode of -1 means it has not been reaped yet; the polling loop,
// the kill on a stop request and the final check all rely on that.
struct Worker {
    pid_t pid = -1;
    fs::path report;
    fs::path log;
    uint64_t fights = 0;
    int exitCode = -1;
};

// Counts finished fights, one per non-empty line, while the worker may still be writing. A report
// that does not exist yet cannot be opened and counts as 0.
size_t LinesIn(const fs::path& file) {
    std::ifstream in(file);
    size_t n = 0;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) ++n;
    return n;
}

// Extrapolates from the average rate so far: 30 of 120 fights after 60 s is 0.50 fights/s and 180
// s left. With nothing done the rate is 0, so the estimate is left out rather than divided by
// zero.
std::string Progress(size_t done, uint64_t total, double seconds) {
    const double rate = seconds > 0 ? double(done) / seconds : 0.0;
    char line[160];
    if (rate > 0)
        std::snprintf(line, sizeof line, "balance: %zu/%llu fights, %.2f fights/s, %.0f s left", done, static_cast<unsigned long long>(total),
                      rate, double(total - std::min<uint64_t>(total, done)) / rate);
    else std::snprintf(line, sizeof line, "balance: %zu/%llu fights", done, static_cast<unsigned long long>(total));
    return line;
}

std::string Tail(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    // Starts six lines from the end, so a log of 10 lines is shown from index 4. The size is
    // tested first because the unsigned subtraction would wrap on a shorter log.
    for (size_t i = lines.size() > 6 ? lines.size() - 6 : 0; i < lines.size(); ++i) out += "    " + lines[i] + "\n";
    return out;
}

} // namespace

std::vector<std::pair<uint64_t, uint64_t>> BalanceLab::SplitSeeds(uint64_t firstSeed, uint64_t fights, uint64_t workers) {
    std::vector<std::pair<uint64_t, uint64_t>> blocks;
    // No more workers than fights, so no block is empty, but at least one so that the division
    // below is defined. With 0 fights the result is a single block of count 0.
    workers = std::max<uint64_t>(1, std::min(workers, fights));
    uint64_t seed = firstSeed;
    for (uint64_t w = 0; w < workers; ++w) {
        // The first fights % workers blocks take one extra fight. Ten fights from seed 1 over four
        // workers give (1,3), (4,3), (7,2) and (9,2).
        const uint64_t n = fights / workers + (w < fights % workers ? 1 : 0);
        blocks.emplace_back(seed, n);
        seed += n;
    }
    return blocks;
}

int BalanceLab::Run(const Settings& settings, const fs::path& executable) {
    const uint64_t fights = settings.fights;
    const uint64_t firstSeed = settings.firstSeed;
    const int league = settings.league;
    const fs::path& out = settings.out;
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const uint64_t workerCount = settings.workers.value_or(cores);
    // Caught before the first worker starts, so no stop request can orphan one.
    LabWorkers::StopSignals stopSignals;
    if (const std::string problem = LabFolder::Prepare(out); !problem.empty()) {
        std::cerr << "crashmoor: --out " << out.string() << ": " << problem << '\n';
        return 2;
    }
    std::string problem;
    const std::optional<fs::path> madeWork = LabFolder::MakeWorkFolder(out, problem);
    if (!madeWork) {
        std::cerr << "crashmoor: " << problem << '\n';
        return 2;
    }
    const fs::path& work = *madeWork;
    std::error_code ec;
    // The same binary, wherever it was started from.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the path handed in by the caller is used, made absolute.
    if (ec) exe = fs::absolute(executable);

    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    std::vector<Worker> workers;
    int index = 0;
    for (const auto& [seed, n] : SplitSeeds(firstSeed, fights, workerCount)) {
        Worker w;
        w.fights = n;
        w.report = work / ("worker-" + std::to_string(index) + ".jsonl");
        w.log = work / ("worker-" + std::to_string(index) + ".log");
        // Each worker gets its own save folder, so that processes running side by side do not
        // share one.
        const fs::path saves = work / ("saves-" + std::to_string(index));
        w.pid = LabWorkers::Spawn(exe,
                      {"--headless", "--fights", std::to_string(n), "--seed", std::to_string(seed), "--fresh-saves", "--league",
                       std::to_string(league), "--report", w.report.string(), "--save-dir", saves.string(), "--content",
                       Resources::Root().string()},
                      w.log);
        // A worker that did not start is left out of the list, so nothing waits for it. Its fights
        // are then missing from the played count, which makes the run incomplete and the result 1.
        if (w.pid < 0) std::cerr << "crashmoor: cannot start lab worker " << index << '\n';
        else workers.push_back(std::move(w));
        ++index;
    }

    const bool terminal = ::isatty(2);
    size_t running = workers.size();
    double lastShown = -1.0;
    int stoppedBy = 0;
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The signal is taken once and remembered, so the kill goes out a single time. Only
        // unreaped workers are signalled: their process ids cannot have been reused yet. The loop
        // then goes on until they are reaped.
        if (!stoppedBy && (stoppedBy = LabWorkers::StopSignals::Received()) != 0) {
            // The fights in progress are lost either way; the finished ones are kept.
            for (const Worker& w : workers)
                if (w.exitCode == -1) ::kill(w.pid, SIGKILL);
        }
        for (Worker& w : workers) {
            if (w.exitCode != -1) continue;
            int status = 0;
            // WNOHANG returns at once for a worker that is still running, so one slow worker does
            // not hold up the others or the progress line.
            if (::waitpid(w.pid, &status, WNOHANG) == w.pid) {
                // A worker ended by a signal gets 128 plus its number, as in a shell: SIGKILL (9)
                // gives 137.
                w.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
                --running;
            }
        }
        size_t done = 0;
        for (const Worker& w : workers) done += LinesIn(w.report);
        const double t = elapsed();
        // A terminal gets one line, rewritten by the carriage return and cleared to its end.
        // Redirected output gets separate lines at least five seconds apart, and one when the last
        // worker has ended.
        if (terminal) std::cerr << '\r' << Progress(done, fights, t) << "\x1b[K" << std::flush;
        else if (t - lastShown >= 5.0 || running == 0) {
            std::cerr << Progress(done, fights, t) << '\n';
            lastShown = t;
        }
    }
    if (terminal) std::cerr << '\n';
    const double seconds = elapsed();

    std::vector<LabJson> lines;
    bool failed = false;
    for (size_t i = 0; i < workers.size(); ++i) {
        const Worker& w = workers[i];
        std::ifstream in(w.report);
        size_t n = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            // Exceptions are turned off, so a broken line gives a discarded value. It is reported
            // and skipped, and the remaining lines still count.
            LabJson j = LabJson::parse(line, nullptr, false);
            if (j.is_discarded()) {
                std::cerr << "crashmoor: lab worker " << i << " wrote a line that is not JSON\n";
                failed = true;
                continue;
            }
            lines.push_back(std::move(j));
            ++n;
        }
        // A short report is a failure even with exit code 0. After a stop request short reports
        // are expected, so they are not blamed on the worker.
        if (!stoppedBy && (w.exitCode != 0 || n != w.fights)) {
            std::cerr << "crashmoor: lab worker " << i << " played " << n << " of " << w.fights << " fights (exit code " << w.exitCode
                      << "); its log " << w.log.string() << " ends:\n"
                      << Tail(w.log);
            failed = true;
        }
    }
    // Puts the fights in seed order whatever the split between workers was. Each line must carry
    // an unsigned "seed".
    std::sort(lines.begin(), lines.end(), [](const LabJson& a, const LabJson& b) { return a["seed"].get<uint64_t>() < b["seed"].get<uint64_t>(); });

    LabJson stats = BalanceStats::Compute(lines, BalanceCatalogue::Prices());
    const uint64_t played = lines.size();
    LabJson run;
    run["fights_asked"] = fights;
    run["fights_played"] = played;
    run["first_seed"] = firstSeed;
    run["league"] = league;
    run["workers"] = workers.size();
    run["seconds"] = std::round(seconds * 100.0) / 100.0;
    run["fights_per_second"] = seconds > 0 ? std::round(double(lines.size()) / seconds * 1000.0) / 1000.0 : 0.0;
    run["build"] = Replay::ThisBuild();
    LabJson ordered;
    ordered["run"] = std::move(run);
    // The statistics go at the top level beside "run", where BalanceReport::Html looks for them.
    for (auto& [k, v] : stats.items()) ordered[k] = v;
    ordered["car_names"] = BalanceCatalogue::CarNames();
    // A page of fewer fights than asked says so before any figure.
    const std::string incomplete = played < fights ? "incomplete: " + std::to_string(played) + " of " + std::to_string(fights) + " fights" : "";
    if (!incomplete.empty()) ordered["incomplete"] = incomplete;
    // The JSON goes out first. If publishing either file fails, the run ends here and the working
    // folder stays for recovery.
    for (const auto& [name, text] : {std::pair{LabFolder::JSON_NAME, ordered.dump(1) + '\n'}, {LabFolder::HTML_NAME, BalanceReport::Html(ordered)}})
        if (const std::string why = LabFolder::Publish(work, out, name, text); !why.empty()) {
            std::cerr << "crashmoor: " << why << "; the workers' files are kept in " << work.string() << '\n';
            return 1;
        }
    // Only the folder this run made, and only when nothing in it is needed to find a worker's
    // fault (a stopped run's workers were killed by the lab: their logs say nothing).
    if (!failed) fs::remove_all(work, ec);
    else std::cerr << "crashmoor: the workers' reports and logs are kept in " << work.string() << '\n';
    if (stoppedBy) std::cerr << "crashmoor: the balance lab was stopped by signal " << stoppedBy << '\n';
    char summary[128];
    std::snprintf(summary, sizeof summary, "balance: %llu fights in %.1f s (%.3f fights/s)%s%s; wrote ", static_cast<unsigned long long>(played),
                  seconds, seconds > 0 ? double(played) / seconds : 0.0, incomplete.empty() ? "" : ", ", incomplete.c_str());
    std::cerr << summary << (out / LabFolder::JSON_NAME).string() << " and " << (out / LabFolder::HTML_NAME).string() << '\n';
    if (stoppedBy) return 128 + stoppedBy;
    // The count is compared as well because a worker that never started does not set failed.
    return failed || played != fights ? 1 : 0;
}

} // namespace Crashmoor
