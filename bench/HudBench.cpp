// What the fight's HUD, driver markers and screen effects (blur, vignette, the stadium's
// grass) cost: one whole frame of the fight — the game's updates, the renderer and the UI
// batch — with them and without them (the same fight, seed and moment, BenchFight.h). The
// difference of the two is their cost.
// BM_HudFightFrame draws through the OpenGL ES device in a hidden window (the label names
// the driver; 2 s are measured), BM_HudFightFrameNull on the null device with no driver or
// GPU time counted (20 s are measured). Counters, per frame on average: draw calls, calls
// into OpenGL ES (gl_calls, none on the null device), heap allocations of the whole frame
// (allocs_per_frame, the game's spawns and respawns included) and of its drawing alone
// (draw_allocs_per_frame: the renderer and the UI's batch), the renderer's own CPU
// milliseconds (draw list, uploads, UI batch, and on OpenGL ES the driver's work in those
// calls), the bytes sent to GPU buffers (null device); and the mesh renderers drawn.
//   build/rel/crashmoor_bench --benchmark_filter=Hud
#include "BenchFight.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

namespace {

void HudFightFrames(benchmark::State& state, BenchFight::Device device) {
    BenchFight fight(state.range(0) != 0, device);
    if (!fight.Ready()) {
        state.SkipWithError(("no OpenGL ES window: " + fight.Error()).c_str());
        return;
    }
    Renderer& renderer = fight.GetRenderer();
    double drawCalls = 0.0, glCalls = 0.0, rendererMs = 0.0, frames = 0.0;
    for (int i = 0; i < 3; ++i) fight.Frame(); // the first drawn frames make the GPU's buffers and textures
    const uint64_t drawAllocationsBefore = fight.DrawAllocationCount();
    const size_t uploadedBefore = fight.NullDevice().BytesUploaded();
    const uint64_t allocationsBefore = Testing::AllocationCount();
    for (auto _ : state) {
        fight.Frame();
        drawCalls += renderer.Stats().drawCalls;
        glCalls += renderer.Stats().glCalls;
        rendererMs += renderer.Stats().cpuMilliseconds;
        ++frames;
    }
    state.SetLabel(fight.DeviceDescription());
    state.counters["allocs_per_frame"] = static_cast<double>(Testing::AllocationCount() - allocationsBefore) / frames;
    state.counters["draw_allocs_per_frame"] = static_cast<double>(fight.DrawAllocationCount() - drawAllocationsBefore) / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["gl_calls"] = glCalls / frames;
    state.counters["renderer_ms"] = rendererMs / frames;
    state.counters["upload_kb"] = static_cast<double>(fight.NullDevice().BytesUploaded() - uploadedBefore) / 1024.0 / frames;
    state.counters["mesh_renderers"] = renderer.Stats().renderers;
}

} // namespace

static void BM_HudFightFrame(benchmark::State& state) { HudFightFrames(state, BenchFight::Device::OpenGlEs); }
BENCHMARK(BM_HudFightFrame)->Arg(0)->Arg(1)->ArgNames({"hud"})->Iterations(120)->Unit(benchmark::kMillisecond);

static void BM_HudFightFrameNull(benchmark::State& state) { HudFightFrames(state, BenchFight::Device::Null); }
BENCHMARK(BM_HudFightFrameNull)->Arg(0)->Arg(1)->ArgNames({"hud"})->Iterations(1200)->Unit(benchmark::kMillisecond);
