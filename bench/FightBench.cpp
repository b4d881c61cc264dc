// A whole 80 s fight with eight cars, headless, as `crashmoor --headless --fights` plays it
// (the same systems in its world as the game's: input, UI, preference store, physics):
// wall time per fight, the ratio to real time (game seconds per wall second) and the share
// of the time spent in the physics world's step (Bullet, wheels, contacts) against the rest
// (the game's own components, routines and the engine's frame), and the heap allocations
// of the whole fight per physics step (its loading, spawns and respawns included). Fresh in-memory save each
// iteration, the same seed, so every iteration plays the same fight.
#include "fight/HeadlessFights.h"
#include "launcher/GameLauncher.h"
#include "launcher/GameTypes.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "progress/Saves.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Crashmoor;

namespace {

using WallClock = std::chrono::steady_clock;

// Two probes around the physics world: systems step in the order they were made.
struct StepTimer {
    WallClock::time_point began;
    double seconds = 0.0;
};
struct StepStart final : WorldSystem {
    explicit StepStart(World&) {}
    StepTimer* timer = nullptr;
    void FixedStep(float) override { timer->began = WallClock::now(); }
};
struct StepEnd final : WorldSystem {
    explicit StepEnd(World&) {}
    StepTimer* timer = nullptr;
    void FixedStep(float) override { timer->seconds += std::chrono::duration<double>(WallClock::now() - timer->began).count(); }
};

} // namespace

static void BM_HeadlessFight(benchmark::State& state) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    Log::SetEcho(false);
    double wall = 0.0, physics = 0.0, game = 0.0;
    uint64_t allocations = 0;
    int fights = 0;
    for (auto _ : state) {
        PlayerPrefs::UseMemory();
        Saves::TEST_ResetCaches();
        auto input = std::make_shared<ScriptedInput>();
        Input::Reset();
        Input::SetBackend(input);
        Application::SetPlaying(true);
        StepTimer timer;
        World world;
        GameLauncher::AddSystems(world);
        world.GetOrCreateSystem<StepStart>().timer = &timer;
        world.GetOrCreateSystem<PhysicsWorld>();
        world.GetOrCreateSystem<StepEnd>().timer = &timer;
        HeadlessFights runner(world, *input);
        const double before = world.GetClock().time;
        const auto t0 = WallClock::now();
        const uint64_t allocationsBefore = Testing::AllocationCount();
        const std::string line = runner.PlayFight(1, 7);
        allocations += Testing::AllocationCount() - allocationsBefore;
        wall += std::chrono::duration<double>(WallClock::now() - t0).count();
        game += world.GetClock().time - before;
        physics += timer.seconds;
        ++fights;
        benchmark::DoNotOptimize(line.data());
        Application::SetPlaying(false);
    }
    Input::SetBackend(nullptr);
    state.counters["wall_s_per_fight"] = wall / fights;
    state.counters["times_real_time"] = game / wall;
    state.counters["physics_share"] = physics / wall;
    // Everything a fight allocates (loading, spawns and respawns included) per physics step.
    state.counters["allocs_per_step"] = double(allocations) / fights / (game / 0.02);
    state.counters["game_ms_per_fight"] = (wall - physics) * 1000.0 / fights;
}
BENCHMARK(BM_HeadlessFight)->Unit(benchmark::kMillisecond)->Iterations(3);
