// Car paint in a fight: painting a car model (the first car of a paint builds its materials,
// later ones find them in the session's cache) and the damage stage swaps of its parts.
// Counters: heap allocations per stage swap after the paint's materials exist (the goal is
// none: a swap only points a renderer at a material the container made up front), the
// containers the cache holds after many cars of few paints (one per paint and model), and
// the time of a repaint that hits the cache.
//   build/release/crashmoor_bench --benchmark_filter=Paint
#include "damage/DamageablePart.h"
#include "damage/ModelController.h"
#include "launcher/GameTypes.h"
#include "paint/MaterialsContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "session/SessionMaterialsHost.h"
#include "support/AllocationCounter.h"
#include "vehicle/ResourcesManager.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

namespace {

ModelController* LoadModel(CarType type) {
    GameObject* model = ResourcesManager::LoadCar(type, nullptr, false);
    return model ? model->GetComponent<ModelController>() : nullptr;
}

} // namespace

static void BM_PaintDamageStageSwaps(benchmark::State& state) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    Log::SetEcho(false);
    World world;
    const auto paint = CarVisualSettingsContainer::DefaultPlayerView();
    LoadModel(CarType::Kafer)->ApplyMaterialContainer(paint); // the paint's first car builds the materials
    uint64_t swaps = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ModelController* model = LoadModel(CarType::Kafer);
        model->ApplyMaterialContainer(paint);
        std::vector<DamageablePart*> parts = model->GetGameObject().GetComponentsInChildren<DamageablePart>(true);
        state.ResumeTiming();
        Testing::AllocationScope scope;
        for (DamageablePart* part : parts) {
            // Ten even hits take a part from whole to its heaviest stage without breaking it.
            const float hit = part->MaxHp() * 0.09f * part->Mass() * part->Toughness(); // 9 % of its health
            int stage = part->CurrentDamageStage();
            for (int i = 0; i < 10 && part->Hp() > part->MaxHp() * 0.15f; ++i) {
                part->ApplyDamage(hit);
                if (part->CurrentDamageStage() != stage) {
                    stage = part->CurrentDamageStage();
                    ++swaps;
                }
            }
        }
        allocations += scope.Count();
        state.PauseTiming();
        world.Destroy(&model->GetGameObject());
        world.RunFrame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["stage_swaps"] = double(swaps);
    state.counters["allocs_per_swap"] = swaps ? double(allocations) / double(swaps) : -1.0;
}
BENCHMARK(BM_PaintDamageStageSwaps)->Unit(benchmark::kMicrosecond)->Iterations(20);

static void BM_PaintRepaintFromCache(benchmark::State& state) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    Log::SetEcho(false);
    World world;
    CarVisualSettingsContainer paints[3] = {CarVisualSettingsContainer::DefaultPlayerView(), {}, {}};
    paints[1].MainTextureColor = Color{0.1f, 0.5f, 0.9f, 1.0f};
    paints[2].UseMainTexture = true;
    paints[2].MainTextureIndex = 2;
    ModelController* model = LoadModel(CarType::Kafer);
    for (const auto& p : paints) model->ApplyMaterialContainer(p);
    size_t i = 0;
    for (auto _ : state) model->ApplyMaterialContainer(paints[i++ % 3]);
    state.counters["containers"] = double(SessionMaterialsHost::Instance()->MaterialsContainers.size());
    state.counters["repaints"] = double(i);
}
BENCHMARK(BM_PaintRepaintFromCache)->Unit(benchmark::kMicrosecond);
