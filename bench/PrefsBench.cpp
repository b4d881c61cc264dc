// The preference store: the end-of-frame commit of 1, 10 and 100 changed values to the SQLite
// file, the percentiles of single commits, and a read by key from the working copy.
// The file lives in a fresh folder under the system's temporary folder (CRASHMOOR_BENCH_DIR
// overrides it, to measure another disk).
#include "platform/prefs/PlayerPrefs.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Crashmoor;

namespace {

// A store file with `keys` int values named like the game's ("garage.slot.N.upgrade.level"),
// removed with its folder at the end.
class BenchStore {
public:
    explicit BenchStore(int keys) {
        const char* base = std::getenv("CRASHMOOR_BENCH_DIR");
        _dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("crashmoor-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        _ok = PlayerPrefs::OpenFile(PlayerPrefs::FileIn(_dir));
        char name[64];
        for (int n = 0; n < keys; ++n) {
            std::snprintf(name, sizeof name, "garage.slot.%d.upgrade.level", n);
            _keys.emplace_back(name);
            PlayerPrefs::SetInt(_keys.back(), n);
        }
        PlayerPrefs::Commit();
    }
    ~BenchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    bool Ok() const { return _ok; }
    const std::vector<std::string>& Keys() const { return _keys; }

private:
    std::filesystem::path _dir;
    std::vector<std::string> _keys;
    bool _ok = false;
};

} // namespace

// One frame's writes and its commit: every value changes each iteration, because an upsert of
// an identical value costs no I/O and would flatter the figure.
static void BM_PrefsFrameCommit(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    BenchStore store(100);
    if (!store.Ok()) {
        state.SkipWithError("cannot open the preference file");
        return;
    }
    int value = 1000;
    const uint64_t allocationsBefore = Testing::AllocationCount();
    for (auto _ : state) {
        for (int n = 0; n < changed; ++n) PlayerPrefs::SetInt(store.Keys()[n], ++value);
        PlayerPrefs::Commit();
    }
    if (PlayerPrefs::HasPendingWrites()) state.SkipWithError("a commit failed");
    state.counters["allocs_per_frame"] =
        static_cast<double>(Testing::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_PrefsFrameCommit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A read by key from a store of range(0) keys: no SQL, no allocation.
static void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store(static_cast<int>(state.range(0)));
    const auto& keys = store.Keys();
    size_t next = 0;
    const uint64_t allocationsBefore = Testing::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.counters["allocs_per_get"] =
        static_cast<double>(Testing::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefsGetInt)->Arg(100)->Arg(1000);

// The frame's commit as a player feels it: COMMITS single-value commits, each timed on its
// own, and their percentiles in microseconds. The rare slow commit is what a frame shows as a
// hitch, so the tail (p99.9, the slowest) is the figure that matters, not the mean.
static void BM_PrefsCommitPercentiles(benchmark::State& state) {
    constexpr int COMMITS = 20'000;
    BenchStore store(100);
    if (!store.Ok()) {
        state.SkipWithError("cannot open the preference file");
        return;
    }
    std::vector<double> micros;
    micros.reserve(COMMITS);
    int value = 0;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < COMMITS; ++n) {
            PlayerPrefs::SetInt(store.Keys()[static_cast<size_t>(n % 100)], ++value);
            const auto start = std::chrono::steady_clock::now();
            PlayerPrefs::Commit();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (PlayerPrefs::HasPendingWrites()) state.SkipWithError("a commit failed");
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) { return micros[static_cast<size_t>(fraction * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["p99.99_us"] = at(0.9999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}
BENCHMARK(BM_PrefsCommitPercentiles)->Iterations(1)->Unit(benchmark::kMillisecond);
