// Frame overhead: 1,000 objects, each with 3 components that have per-frame and per-step hooks.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

namespace {
struct Busy : Component {
    float value = 0.0f;
    void Update() override { value += 1.0f; }
    void FixedUpdate() override { value *= 0.5f; }
    void LateUpdate() override { value -= 0.25f; }
};

struct BusyWorld {
    World world;
    explicit BusyWorld(int objects) {
        for (int i = 0; i < objects; ++i) {
            GameObject* o = world.CreateObject("o");
            for (int c = 0; c < 3; ++c) o->AddComponent<Busy>();
        }
        world.RunFrame(0.02);
    }
};
} // namespace

// One frame with exactly one physics step: each component gets 3 hook calls.
static void BM_FrameHooks(benchmark::State& state) {
    BusyWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.world.RunFrame(0.02);
    const double hookCalls = static_cast<double>(state.range(0)) * 3 * 3;
    state.counters["ns_per_hook"] =
        benchmark::Counter(hookCalls * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hooks_per_frame"] = hookCalls;
}
BENCHMARK(BM_FrameHooks)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same world with no components overriding hooks: the fixed cost of a frame.
static void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o");
    for (auto _ : state) world.RunFrame(0.02);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
