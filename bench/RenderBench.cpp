// Drawing a fight: one frame of the fight with eight cars at 1280x720 (the draw list,
// sorting, instancing, the grass's changed vertices, particles, the UI batch), the game's
// updates left out. The fight is the one BenchFight.h sets up, HUD and grass included,
// frozen at its fifth second.
// BM_DrawFightFrame draws through the OpenGL ES device in a hidden window (the label names
// the driver), so its time includes the driver's; counters per frame after warm-up: draw
// calls, calls into OpenGL ES (gl_calls) and heap allocations. BM_DrawFightFrameNull is the
// renderer's own CPU work on the null device, with no driver or GPU time counted.
//   build/rel/crashmoor_bench --benchmark_filter=DrawFight
#include "BenchFight.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

namespace {

void DrawFightFrames(benchmark::State& state, BenchFight::Device device) {
    BenchFight fight(true, device);
    if (!fight.Ready()) {
        state.SkipWithError(("no OpenGL ES window: " + fight.Error()).c_str());
        return;
    }
    Renderer& renderer = fight.GetRenderer();
    auto draw = [&] {
        renderer.BeginFrame();
        renderer.DrawWorld(fight.GetWorld(), BenchFight::WIDTH, BenchFight::HEIGHT, 1.0f / 60.0f);
        fight.Ui().Draw(renderer, BenchFight::WIDTH, BenchFight::HEIGHT);
        fight.Swap();
    };
    for (int i = 0; i < 3; ++i) draw(); // buffers and textures made, batches grown
    double glCalls = 0.0, frames = 0.0;
    const uint64_t allocationsBefore = Testing::AllocationCount();
    for (auto _ : state) {
        draw();
        glCalls += renderer.Stats().glCalls;
        ++frames;
    }
    state.SetLabel(fight.DeviceDescription());
    state.counters["allocs_per_frame"] = static_cast<double>(Testing::AllocationCount() - allocationsBefore) / frames;
    state.counters["gl_calls"] = glCalls / frames;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["mesh_renderers"] = renderer.Stats().renderers;
    state.counters["particles"] = renderer.Stats().particles;
}

} // namespace

static void BM_DrawFightFrame(benchmark::State& state) { DrawFightFrames(state, BenchFight::Device::OpenGlEs); }
BENCHMARK(BM_DrawFightFrame)->Unit(benchmark::kMillisecond);

static void BM_DrawFightFrameNull(benchmark::State& state) { DrawFightFrames(state, BenchFight::Device::Null); }
BENCHMARK(BM_DrawFightFrameNull)->Unit(benchmark::kMillisecond);
