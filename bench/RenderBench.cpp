// Drawing a fight: the renderer's own CPU work for one frame of the fight with eight cars
// at 1280x720 (the draw list, sorting, instancing, particles, the UI batch), on the null
// device, so no driver or GPU time is counted. The fight is played for five seconds by the
// autopilot first, so cars have spread out, lost parts and thrown sparks.
#include "GameTypes.h"
#include "drivers/Autopilot.h"
#include "launcher/GameLauncher.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "session/GameSessionContainer.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

static void BM_DrawFightFrame(benchmark::State& state) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    PlayerPrefs::UseMemory();
    Application::SetPlaying(true);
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
        render.AddScreenLayer([ui](Renderer& r, int w, int h) { ui->Draw(r, w, h); });
        GameLauncher::BuildStartScene(world);
        if (GameObject* session = GameSessionContainer::Instance()->GameSessionObject().Get()) session->AddComponent<Autopilot>();
        input->PressPointer({1.0f, 1.0f});
        input->ReleasePointer();
        for (int i = 0; i < 300; ++i) world.RunFrame(1.0 / 60.0);
        Renderer& renderer = *render.GetRenderer();
        for (auto _ : state) {
            renderer.BeginFrame();
            renderer.DrawWorld(world, 1280, 720, 1.0f / 60.0f);
            ui->Draw(renderer, 1280, 720);
        }
        state.counters["draw_calls"] = renderer.Stats().drawCalls;
        state.counters["mesh_renderers"] = renderer.Stats().renderers;
        state.counters["particles"] = renderer.Stats().particles;
        render.Detach();
    }
    Input::SetBackend(nullptr);
    Application::SetPlaying(false);
}
BENCHMARK(BM_DrawFightFrame)->Unit(benchmark::kMillisecond);
