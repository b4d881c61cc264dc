// Drawing a fight: the renderer's own CPU work for one frame of the fight with eight cars
// at 1280x720 (the draw list, sorting, instancing, the grass's changed vertices, particles,
// the UI batch), on the null device, so no driver or GPU time is counted. The fight is the
// one BenchFight.h sets up, HUD and grass included, frozen at its fifth second.
#include "BenchFight.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

static void BM_DrawFightFrame(benchmark::State& state) {
    BenchFight fight(true);
    Renderer& renderer = fight.GetRenderer();
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.DrawWorld(fight.GetWorld(), BenchFight::WIDTH, BenchFight::HEIGHT, 1.0f / 60.0f);
        fight.Ui().Draw(renderer, BenchFight::WIDTH, BenchFight::HEIGHT);
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["mesh_renderers"] = renderer.Stats().renderers;
    state.counters["particles"] = renderer.Stats().particles;
}
BENCHMARK(BM_DrawFightFrame)->Unit(benchmark::kMillisecond);
