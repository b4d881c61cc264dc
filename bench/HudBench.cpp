// What the fight's HUD, driver markers and screen effects (blur, vignette, the stadium's
// grass) cost: one whole frame of the fight — the game's updates, the renderer's CPU work on
// the null device and the UI batch — with them and without them (the same fight, seed and
// moment, BenchFight.h; 20 s are measured). The difference of the two is their cost.
// Counters, per frame on average: draw calls, the renderer's own CPU milliseconds (draw
// list, uploads, UI batch) and the bytes sent to GPU buffers; and the mesh renderers drawn.
//   build/rel/crashmoor_bench --benchmark_filter=Hud
#include "BenchFight.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

static void BM_HudFightFrame(benchmark::State& state) {
    BenchFight fight(state.range(0) != 0);
    Renderer& renderer = fight.GetRenderer();
    double drawCalls = 0.0, rendererMs = 0.0, frames = 0.0;
    const size_t uploadedBefore = fight.Device().BytesUploaded();
    for (auto _ : state) {
        fight.Frame();
        drawCalls += renderer.Stats().drawCalls;
        rendererMs += renderer.Stats().cpuMilliseconds;
        ++frames;
    }
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["renderer_ms"] = rendererMs / frames;
    state.counters["upload_kb"] = static_cast<double>(fight.Device().BytesUploaded() - uploadedBefore) / 1024.0 / frames;
    state.counters["mesh_renderers"] = renderer.Stats().renderers;
}
BENCHMARK(BM_HudFightFrame)->Arg(0)->Arg(1)->ArgNames({"hud"})->Iterations(1200)->Unit(benchmark::kMillisecond);
