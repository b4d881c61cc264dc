// What the fight's HUD, driver markers and screen effects (blur, vignette, grass) cost: one
// whole frame of the fight — the game's updates, the renderer's CPU work on the null device
// and the UI batch — with them and without them (the same fight, seed and moment: the
// autopilot plays five seconds first, then 20 s are measured). Counters: draw calls and mesh renderers of the frame.
//   build/rel/crashmoor_bench --benchmark_filter=Hud
#include "GameTypes.h"
#include "drivers/Autopilot.h"
#include "effects/GrassField.h"
#include "hud/GameHudLoader.h"
#include "launcher/GameLauncher.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

static void BM_HudFightFrame(benchmark::State& state) {
    const bool withHud = state.range(0) != 0;
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    PlayerPrefs::UseMemory();
    Saves::TEST_ResetCaches();
    Application::SetPlaying(true);
    Random::InitState(3);
    GameHudLoader::SetEnabled(withHud);
    GrassField::SetEnabled(withHud);
    auto input = std::make_shared<ScriptedInput>();
    Input::SetBackend(input);
    NullGraphicsDevice device;
    {
        World world;
        GameLauncher::AddSystems(world);
        RenderSystem& render = world.GetOrCreateSystem<RenderSystem>();
        render.Attach(device);
        render.SetDrawableSize(1280, 720);
        UiSystem* ui = world.GetSystem<UiSystem>();
        ui->SetScreenSize(1280, 720);
        render.AddScreenLayer([ui](Renderer& r, int w, int h) { ui->Draw(r, w, h); });
        GameLauncher::BuildStartScene(world);
        if (GameObject* session = GameSessionContainer::Instance()->GameSessionObject().Get()) session->AddComponent<Autopilot>();
        input->PressPointer({1.0f, 1.0f});
        input->ReleasePointer();
        for (int i = 0; i < 300; ++i) world.RunFrame(1.0 / 60.0);
        Renderer& renderer = *render.GetRenderer();
        // The next 20 s of the same fight, frame by frame: the HUD draws no random numbers,
        // so with it or without it the cars do the same.
        for (auto _ : state) {
            renderer.BeginFrame();
            world.RunFrame(1.0 / 60.0);
        }
        state.counters["draw_calls"] = renderer.Stats().drawCalls;
        state.counters["mesh_renderers"] = renderer.Stats().renderers;
        render.Detach();
    }
    GameHudLoader::SetEnabled(true);
    GrassField::SetEnabled(true);
    Input::SetBackend(nullptr);
    Application::SetPlaying(false);
}
BENCHMARK(BM_HudFightFrame)->Arg(0)->Arg(1)->ArgNames({"hud"})->Iterations(1200)->Unit(benchmark::kMillisecond);
