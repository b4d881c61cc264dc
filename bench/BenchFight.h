#pragma once
// BenchFight: the fight the drawing benchmarks measure. The first fight of a new save (the
// stadium and its grass, eight cars) in a world drawn by the renderer at 1280x720, the UI
// drawn over it, exactly as a window draws it. On the null graphics device no driver or GPU
// time is counted; on the OpenGL ES device it draws into a hidden window (SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise), swapped every frame as the game does, so
// the device's calls into the driver are the game's own. The autopilot plays the first five
// seconds, so cars have spread out, lost parts and thrown sparks. With `withHud` false the
// fight has no HUD, no driver markers, no screen effects and no grass (as
// `crashmoor --no-hud`); the HUD draws no random numbers, so with it or without it the cars
// do the same.
#include "effects/GrassField.h"
#include "fight/Autopilot.h"
#include "hud/GameHudLoader.h"
#include "launcher/GameLauncher.h"
#include "launcher/GameTypes.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/GameWindow.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace Crashmoor {

// Two probes around the render system (systems render in the order they were made): the
// heap allocations of the frame's drawing, the world and the UI's batch.
struct DrawAllocations {
    uint64_t startedAt = 0;
    uint64_t total = 0;
};
struct DrawStartProbe final : WorldSystem {
    explicit DrawStartProbe(World&) {}
    DrawAllocations* tally = nullptr;
    void Render() override { tally->startedAt = Testing::AllocationCount(); }
};
struct DrawEndProbe final : WorldSystem {
    explicit DrawEndProbe(World&) {}
    DrawAllocations* tally = nullptr;
    void Render() override { tally->total += Testing::AllocationCount() - tally->startedAt; }
};

class BenchFight {
public:
    static constexpr int WIDTH = 1280, HEIGHT = 720;
    enum class Device { Null, OpenGlEs };

    explicit BenchFight(bool withHud, Device device = Device::Null) {
        if (device == Device::OpenGlEs) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowOptions options;
            options.width = WIDTH;
            options.height = HEIGHT;
            options.vsync = false;
            options.visible = false;
            _window = GameWindow::Open(options, _error);
            if (!_window) return;
        }
        RegisterGameTypes();
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        PlayerPrefs::UseMemory();
        Saves::TEST_ResetCaches();
        Application::SetPlaying(true);
        Random::InitState(3);
        GameHudLoader::SetEnabled(withHud);
        GrassField::SetEnabled(withHud);
        Input::SetBackend(_input);
        _world = std::make_unique<World>();
        GameLauncher::AddSystems(*_world);
        _world->GetOrCreateSystem<DrawStartProbe>().tally = &_drawAllocations;
        _render = &_world->GetOrCreateSystem<RenderSystem>();
        _world->GetOrCreateSystem<DrawEndProbe>().tally = &_drawAllocations;
        _render->Attach(_window ? _window->Device() : static_cast<GraphicsDevice&>(_device));
        _render->SetDrawableSize(WIDTH, HEIGHT);
        _ui = _world->GetSystem<UiSystem>();
        _ui->SetScreenSize(WIDTH, HEIGHT);
        UiSystem* ui = _ui;
        _render->AddScreenLayer([ui](Renderer& r, int w, int h) { ui->Draw(r, w, h); });
        GameLauncher::BuildStartScene(*_world);
        if (GameObject* session = GameSessionContainer::Instance()->GameSessionObject().Get()) session->AddComponent<Autopilot>();
        _input->PressPointer({1.0f, 1.0f});
        _input->ReleasePointer();
        // The first five seconds are played, not drawn (the particles still move): a software
        // driver would take most of the benchmark's time on them.
        _render->SetDrawing(false);
        for (int i = 0; i < 300; ++i) _world->RunFrame(1.0 / 60.0);
        _render->SetDrawing(true);
    }
    ~BenchFight() {
        if (!_world) return;
        _render->Detach();
        _world.reset();
        GameHudLoader::SetEnabled(true);
        GrassField::SetEnabled(true);
        Input::SetBackend(nullptr);
        Application::SetPlaying(false);
    }
    BenchFight(const BenchFight&) = delete;
    BenchFight& operator=(const BenchFight&) = delete;

    // False when the OpenGL ES device was asked for and no window could open (Error says why).
    bool Ready() const { return _world != nullptr; }
    const std::string& Error() const { return _error; }
    // The device drawn on, for a benchmark's label: "null device" or the driver and SDL's video driver.
    std::string DeviceDescription() const { return _window ? "OpenGL ES: " + _window->DriverDescription() : "null device"; }

    // One whole frame: the game's updates, then the renderer and the UI.
    void Frame() {
        Renderer& r = GetRenderer();
        r.BeginFrame();
        _world->RunFrame(1.0 / 60.0);
        Swap();
    }
    // Shows a drawn frame (the OpenGL ES device only), which lets the driver finish it.
    void Swap() {
        if (_window) _window->Swap();
    }
    World& GetWorld() { return *_world; }
    Renderer& GetRenderer() { return *_render->GetRenderer(); }
    UiSystem& Ui() { return *_ui; }
    NullGraphicsDevice& NullDevice() { return _device; }
    // Heap allocations made while frames were drawn (Frame), the UI's batch included.
    uint64_t DrawAllocationCount() const { return _drawAllocations.total; }

private:
    std::string _error;
    std::unique_ptr<GameWindow> _window; // outlives the world and its renderer
    std::shared_ptr<ScriptedInput> _input = std::make_shared<ScriptedInput>();
    NullGraphicsDevice _device;
    std::unique_ptr<World> _world;
    RenderSystem* _render = nullptr;
    UiSystem* _ui = nullptr;
    DrawAllocations _drawAllocations;
};

} // namespace Crashmoor
