#pragma once
// BenchFight: the fight the drawing benchmarks measure. The first fight of a new save (the
// stadium and its grass, eight cars) in a world drawn by the renderer on the null graphics
// device at 1280x720, the UI drawn over it, exactly as a window would draw it but with no
// driver or GPU time counted. The autopilot plays the first five seconds, so cars have
// spread out, lost parts and thrown sparks. With `withHud` false the fight has no HUD, no
// driver markers, no screen effects and no grass (as `crashmoor --no-hud`); the HUD draws no
// random numbers, so with it or without it the cars do the same.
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
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"

#include <memory>

namespace Crashmoor {

class BenchFight {
public:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    explicit BenchFight(bool withHud) {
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
        _render = &_world->GetOrCreateSystem<RenderSystem>();
        _render->Attach(_device);
        _render->SetDrawableSize(WIDTH, HEIGHT);
        _ui = _world->GetSystem<UiSystem>();
        _ui->SetScreenSize(WIDTH, HEIGHT);
        UiSystem* ui = _ui;
        _render->AddScreenLayer([ui](Renderer& r, int w, int h) { ui->Draw(r, w, h); });
        GameLauncher::BuildStartScene(*_world);
        if (GameObject* session = GameSessionContainer::Instance()->GameSessionObject().Get()) session->AddComponent<Autopilot>();
        _input->PressPointer({1.0f, 1.0f});
        _input->ReleasePointer();
        for (int i = 0; i < 300; ++i) _world->RunFrame(1.0 / 60.0);
    }
    ~BenchFight() {
        _render->Detach();
        _world.reset();
        GameHudLoader::SetEnabled(true);
        GrassField::SetEnabled(true);
        Input::SetBackend(nullptr);
        Application::SetPlaying(false);
    }
    BenchFight(const BenchFight&) = delete;
    BenchFight& operator=(const BenchFight&) = delete;

    // One whole frame: the game's updates, then the renderer and the UI.
    void Frame() {
        Renderer& r = GetRenderer();
        r.BeginFrame();
        _world->RunFrame(1.0 / 60.0);
    }
    World& GetWorld() { return *_world; }
    Renderer& GetRenderer() { return *_render->GetRenderer(); }
    UiSystem& Ui() { return *_ui; }
    NullGraphicsDevice& Device() { return _device; }

private:
    std::shared_ptr<ScriptedInput> _input = std::make_shared<ScriptedInput>();
    NullGraphicsDevice _device;
    std::unique_ptr<World> _world;
    RenderSystem* _render = nullptr;
    UiSystem* _ui = nullptr;
};

} // namespace Crashmoor
