#pragma once
// BalanceLab: `crashmoor --balance N [--seed S] [--league L] [--out DIR] [--workers W]`.
//
// Plays N headless fights, fight i (0-based) with the seed S + i from a fresh save in league L
// (LabSave) with the autopilot as the player, and writes what a designer reads about them:
// DIR/balance.json (BalanceStats) and DIR/balance.html (BalanceReport). The fights run in
// worker processes, one per core by default: each is this same binary started as
// `--headless --fights n --seed s --fresh-saves --league L --report FILE` on a contiguous
// block of seeds. Processes, not threads: the engine keeps its world, clock, preference
// store, input and caches in process-wide state (World::Current, Time, PlayerPrefs, Saves,
// the resource caches), so one fight per thread would need all of it made per-thread; a
// process each is safe by construction and costs one content load per worker. Because each
// fight starts from a fresh save in a fresh world, a fight's report depends on its seed and
// league only — never on how the seeds were split between workers — and the lab gives the
// same figures on any number of cores.
//
// The workers' reports, logs and saves go to a working folder the run makes with a unique
// name inside DIR and deletes when it is done; nothing else in DIR is ever deleted or
// overwritten but the lab's own two files (LabFolder). Workers end with the lab (LabWorkers).
// When fewer fights than asked were played (a worker died, the lab was stopped), both files
// still hold what was played and say "incomplete: P of N fights".
//
// While it runs, one progress line is rewritten on the terminal: fights done, fights per
// second, time left. Returns 0 when every fight was played and both files were written, 2
// when DIR cannot be used, 128 + the signal when a signal stopped it, else 1.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor {

class BalanceLab {
public:
    // What the command line asks of one run.
    struct Settings {
        uint64_t fights = 0;
        uint64_t firstSeed = 1;
        int league = 0;
        std::filesystem::path out = "balance";
        std::optional<uint64_t> workers; // one per core unless told
    };

    static int Run(const Settings& settings, const std::filesystem::path& executable);
    // The block of seeds of each worker: `fights` split into at most `workers` contiguous
    // blocks whose sizes differ by at most one (first seed, count).
    static std::vector<std::pair<uint64_t, uint64_t>> SplitSeeds(uint64_t firstSeed, uint64_t fights, uint64_t workers);
};

} // namespace Crashmoor
