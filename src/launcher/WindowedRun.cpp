/*
 * Opens the window and runs one frame loop for three kinds of run, which differ in input backend,
 * time step and whether fights are recorded. The world being shown has a Stage, whose pointers are
 * good for that world alone. Replacing the world therefore goes in a fixed order: detach the
 * renderer, make the new world, attach a new stage. This happens after the swap, when no frame is
 * under way. The flag and timing behind the F3 overlay live in Run, so they carry over from one
 * world to the next.
 */
#include "launcher/WindowedRun.h"

#include "devtools/DevTools.h"
#include "fight/Autopilot.h"
#include "hud/HitAnnounceUI.h"
#include "launcher/GameLauncher.h"
#include "launcher/PausePanel.h"
#include "launcher/PictureWindows.h"
#include "launcher/ReplayWindow.h"
#include "launcher/WindowedFights.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"
#include "replay/ReplayFolder.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace Crashmoor {
namespace {

// The longest a screenshot waits for a hit announcement (game seconds).
constexpr double ANNOUNCEMENT_WAIT = 30.0;

using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

// A camera and a sun for scenes that bring none, so a picture always shows something.
void AddStageIfMissing(World& world) {
    if (!Camera::Main()) {
        GameObject* eye = world.CreateObject("Stage Camera");
        eye->GetTransform().SetPosition(Vector3(0.0f, 18.0f, -30.0f));
        // The direction is the negated position, so the camera looks at the origin from about 35
        // units away.
        eye->GetTransform().SetRotation(LookRotation(Vector3(0.0f, -18.0f, 30.0f)));
        eye->AddComponent<Camera>();
    }
    if (!Light::Sun()) {
        GameObject* sun = world.CreateObject("Stage Sun");
        sun->GetTransform().SetRotation(LookRotation(Vector3(0.45f, -0.8f, 0.4f)));
        sun->AddComponent<Light>();
    }
}

// One profiled frame. frameMs is taken around the world's whole frame, while the renderer and the
// UI, which run inside it, report their own shares, so the three times are not to be added up.
struct FrameRecord {
    double frameMs;
    double renderMs;
    int drawCalls;
    int glCalls;
    double uiMs; // the UI's layout and mesh
};

void PrintProfile(const std::vector<FrameRecord>& frames, double firstFrameMs, int width, int height, int renderers) {
    // With no frames, size() - 1 in percentile would wrap around and the means would divide by
    // zero.
    if (frames.empty()) return;
    // Takes the vector by value, so sorting leaves the caller's samples in order. The index is p
    // times the count, rounded down: of 10 frames the median reads index 5, the sixth smallest,
    // and p95 reads index 9, the largest.
    auto percentile = [&](std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
    };
    std::vector<double> frame, render, ui;
    double draws = 0.0, glCalls = 0.0;
    int maxDraws = 0, maxGlCalls = 0;
    for (const FrameRecord& f : frames) {
        frame.push_back(f.frameMs);
        render.push_back(f.renderMs);
        ui.push_back(f.uiMs);
        draws += f.drawCalls;
        maxDraws = std::max(maxDraws, f.drawCalls);
        glCalls += f.glCalls;
        maxGlCalls = std::max(maxGlCalls, f.glCalls);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("profile: %zu frames at %dx%d, %d mesh renderers\n", frames.size(), width, height, renderers);
    std::printf("  CPU per frame (whole frame, to the swap): median %.2f ms, p95 %.2f ms\n", percentile(frame, 0.5), percentile(frame, 0.95));
    std::printf("  CPU per frame in the renderer:            median %.2f ms, p95 %.2f ms\n", percentile(render, 0.5), percentile(render, 0.95));
    std::printf("  CPU per frame in the UI (layout, mesh):   median %.2f ms, p95 %.2f ms\n", percentile(ui, 0.5), percentile(ui, 0.95));
    std::printf("  draw calls per frame: mean %.1f, max %d\n", draws / static_cast<double>(frames.size()), maxDraws);
    std::printf("  GL calls per frame: mean %.1f, max %d\n", glCalls / static_cast<double>(frames.size()), maxGlCalls);
    std::printf("  first frame shown %.0f ms after start\n", firstFrameMs);
    // Linux gives ru_maxrss in KiB, so 524288 prints as 512.0 MiB.
    std::printf("  peak memory %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

namespace {

// What the window adds to each world it shows: the renderer on the window's device, the UI,
// the pause panel, the F3 overlay, the ads' placeholders and the developer panel.
struct Stage {
    // Both systems belong to the world the stage was attached to and go with it.
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
    Ref<PausePanel> pause;
};

Stage AttachStage(World& world, GameWindow& window, const bool& overlay, const double& lastFrameMs) {
    Stage stage;
    stage.render = &world.GetOrCreateSystem<RenderSystem>();
    stage.render->Attach(window.Device());
    UiSystem* ui = stage.ui = &world.GetOrCreateSystem<UiSystem>();
    stage.pause = world.CreateObject("Pause")->AddComponent<PausePanel>();
    // `overlay` and `lastFrameMs` are captured by reference, so the layer sees an F3 press and new
    // timings without being attached again; both variables must live as long as the layer draws.
    // The layer runs inside the world's frame, before that frame's time is known, so the CPU
    // figure is the previous frame's.
    stage.render->AddScreenLayer([ui, &overlay, &lastFrameMs](Renderer& renderer, int width, int height) {
        if (overlay) {
            const RenderStats& st = renderer.Stats();
            char text[256];
            std::snprintf(text, sizeof text, "frame %.2f ms\nCPU %.2f ms (render %.2f ms, UI %.2f ms)\ndraw calls %d, GL calls %d\n<#9BE27A>%d meshes, %d particles</color>",
                          static_cast<double>(Time::UnscaledDeltaTime()) * 1000.0, lastFrameMs, st.cpuMilliseconds,
                          ui->LastFrameMilliseconds(), st.drawCalls, st.glCalls, st.renderers, st.particles);
            // A line is 1/36 of the picture's height but at least 18 pixels: 30 at a height of
            // 1080, 18 at 600.
            const float line = std::max(18.0f, static_cast<float>(height) / 36.0f);
            ui->DrawText(text, UiRect{Vector2(line * 0.6f, 0.0f), Vector2(static_cast<float>(width), static_cast<float>(height) - line * 0.5f)},
                         line, TextAnchor::TopLeft, Color(1.0f));
        }
        ui->Draw(renderer, width, height);
    });
    AdPlaceholder::UsePlaceholders(world);
    if (DevTools::Enabled()) DevTools::BuildPanel(world);
    stage.render->SetDrawableSize(window.DrawableWidth(), window.DrawableHeight());
    return stage;
}

} // namespace

// `world` is the caller's pointer, and a player's session puts new worlds into it. A reference or
// pointer into a world is stale once that world has been replaced.
int WindowedRun::Run(const CommandLine& options, std::unique_ptr<World>& world) {
    // Taken before the window opens, so the profile's first-frame time includes opening it.
    const auto started = SteadyClock::now();
    const bool screenshot = options.screenshot.has_value();
    const bool profile = options.profile.has_value();
    // A picture needs no screen: with no display server, SDL's offscreen driver draws
    // through EGL alone.
    if ((screenshot || profile) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);

    WindowOptions wo;
    wo.fullscreen = options.fullscreen;
    // A width without a height, or the reverse, leaves the default size.
    if (options.width && options.height) {
        wo.width = static_cast<int>(*options.width);
        wo.height = static_cast<int>(*options.height);
    }
    wo.vsync = !profile && !screenshot;
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open(wo, error);
    if (!window) {
        std::cerr << "crashmoor: " << error << '\n';
        return NO_DISPLAY_EXIT_CODE;
    }
    auto input = std::make_shared<SdlInputBackend>();
    Input::SetBackend(input);
    // Pictures and measurements are of a fight being played: the autopilot drives the
    // player's car through the on-screen controls, after the first press that starts it.
    auto scripted = std::make_shared<ScriptedInput>();
    if (screenshot || profile) {
        // PumpEvents goes on feeding the SDL backend, but the game now reads the scripted one, so
        // the real keyboard and mouse do not steer the fight.
        Input::SetBackend(scripted);
        if (Ref<GameSessionContainer> container = GameSessionContainer::Instance())
            if (GameObject* session = container->GameSessionObject().Get()) session->AddComponent<Autopilot>();
        scripted->PressPointer({1.0f, 1.0f});
        scripted->ReleasePointer();
    }
    // A player's fights are recorded, each in a fresh world (WindowedFights.h).
    std::optional<WindowedFights> fights;
    // `fights` stays empty in picture and profiling runs, so testing it below also tells whether
    // this is a player's session.
    if (!screenshot && !profile) fights.emplace(ReplayFolder::In(Application::SaveDirectory()));
    bool overlay = false;
    double lastFrameMs = 0.0;
    Stage stage = AttachStage(*world, *window, overlay, lastFrameMs);
    window->PumpEvents(input.get());
    if (options.overlay) overlay = true;
    stage.render->SetDrawableSize(window->DrawableWidth(), window->DrawableHeight());

    const double fixedFrame = 1.0 / 60.0;
    // Rounded to the nearest frame and at least 1, because frames count from 1: 2.5 s gives frame
    // 150 and 0 s gives frame 1.
    const uint64_t screenshotFrame = screenshot ? std::max<uint64_t>(1, static_cast<uint64_t>(options.at / fixedFrame + 0.5)) : 0;
    // Waiting for an announcement: the picture is of the frame after one is in full view.
    uint64_t shotFrame = options.atAnnouncement ? screenshotFrame + static_cast<uint64_t>(ANNOUNCEMENT_WAIT / fixedFrame)
                                                : screenshotFrame;
    const uint64_t profileFrames = profile ? *options.profile : 0;
    std::vector<FrameRecord> records;
    records.reserve(static_cast<size_t>(profileFrames));
    // Negative means that no frame has been shown yet.
    double firstFrameMs = -1.0;
    int exitCode = 0;
    uint64_t frame = 0;
    auto last = SteadyClock::now();
    while (!Application::QuitRequested()) {
        window->PumpEvents(input.get());
        if (window->TakeOverlayToggle()) overlay = !overlay;
        // With a pause panel the focus is passed to it and the clock is left alone here. Picture
        // and profiling runs ignore the focus, so a window in the background does not stop them.
        if (!screenshot && !profile) {
            if (PausePanel* p = stage.pause.Get()) p->SetWindowFocused(window->Focused());
            else world->GetClock().paused = !window->Focused();
        }
        // Fetched anew each frame, since the end of the previous one may have replaced the stage.
        RenderSystem& render = *stage.render;
        UiSystem& ui = *stage.ui;
        render.SetDrawableSize(window->DrawableWidth(), window->DrawableHeight());
        ui.SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        // The inset comes off the left and right edges only: 80 in a window 1920 wide leaves 80 to
        // 1840 at full height.
        if (options.safeInset) {
            const float inset = static_cast<float>(*options.safeInset);
            ui.SetSafeArea(UiRect{Vector2(inset, 0.0f), Vector2(static_cast<float>(window->DrawableWidth()) - inset,
                                                               static_cast<float>(window->DrawableHeight()))});
        }
        ++frame;
        // Decided before the world runs, because drawing has to be switched on for a screenshot's
        // last frame. A shotFrame changed during this frame counts from the next one.
        const bool lastFrame = (screenshot && frame >= shotFrame) || (profile && frame >= profileFrames);
        // A panel asked to be in the picture opens half a second before it, by its key.
        if (options.show && frame + 30 == std::max<uint64_t>(screenshotFrame, 31)) {
            // A picture at frame 150 gets its panel at frame 120; one at frame 31 or earlier gets
            // it at frame 1, the first there is. A name PictureWindows does not know is opened by
            // key: Escape for "pause", F2 for the rest.
            if (PictureWindows::Knows(*options.show)) PictureWindows::Open(*world, *options.show);
            else scripted->Tap(*options.show == "pause" ? KeyCode::Escape : KeyCode::F2);
        }
        render.SetDrawing(!screenshot || lastFrame);

        double dt = fixedFrame;
        if (!screenshot && !profile) {
            const int fps = Time::TargetFrameRate();
            // The wait is measured from the previous frame's start, so work already done counts
            // towards it: at 60 fps, after 10 ms of work, about 6.7 ms are left. A late frame does
            // not wait.
            if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps)));
            const auto now = SteadyClock::now();
            // The real time since the last frame, oversleeping included, so game time keeps up
            // with the clock on the wall.
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // Started after the sleep, so that pacing does not count as CPU time.
        const auto frameStart = SteadyClock::now();
        if (fights) fights->RunFrame(*world, dt);
        else world->RunFrame(dt);
        // Checked after the first frame, so a scene that makes its camera or sun while that frame
        // runs does not get a second one.
        if (frame == 1) AddStageIfMissing(*world);
        // When waiting for an announcement, shotFrame starts as a deadline 30 s past the asked
        // time. The first frame from screenshotFrame on that ends with one showing pulls it in to
        // the next frame: seen at frame 200, the picture is of frame 201. The last test keeps a
        // shot that is already due from being moved again.
        if (options.atAnnouncement && frame >= screenshotFrame && shotFrame > frame + 1)
            if (const Ref<HitAnnounceUI> announcer = HitAnnounceUI::Current();
                announcer && announcer->GetStatus() == HitAnnounceUI::Status::Show)
                shotFrame = frame + 1;
        // Read before the swap, which may wait for the screen.
        const double frameMs = MillisecondsSince(frameStart);
        lastFrameMs = frameMs;
        const Renderer* renderer = render.GetRenderer();
        if (profile)
            records.push_back(FrameRecord{frameMs, renderer->Stats().cpuMilliseconds, renderer->Stats().drawCalls, renderer->Stats().glCalls,
                                          stage.ui ? stage.ui->FrameMilliseconds() : 0.0});
        if (screenshot && lastFrame) {
            // A failed save still ends the run on this frame, with exit code 1.
            if (!Screenshot::Capture(window->Device(), window->DrawableWidth(), window->DrawableHeight(), *options.screenshot)) exitCode = 1;
            else Log::Info("saved " + *options.screenshot + " at " + std::to_string(static_cast<double>(frame) * fixedFrame) + " s");
        }
        window->Swap();
        if (firstFrameMs < 0.0) firstFrameMs = MillisecondsSince(started);
        if (lastFrame) break;

        if (fights && fights->FightWanted()) {
            // The menu asked for a fight: it starts in a world of its own.
            render.Detach();
            // This destroys the old world, and `render` and `ui` with it, so neither may be used
            // from here on. The result is not needed: whether or not the fight started, `world` is
            // a new one that needs a stage.
            fights->StartWantedFight(world);
            stage = AttachStage(*world, *window, overlay, lastFrameMs);
            // Timing starts afresh, so building the world does not count as game time in the
            // fight's first frame.
            last = SteadyClock::now();
        } else if (fights && fights->ReplayWanted() && !GameManager::Current()) {
            // "Replay" on the finish screen, and the fight has closed: watch it here, then
            // the menu comes back from the player's save.
            fights->TakeReplayRequest();
            // A copy, because LastReplay points into the recorder's own storage.
            const Replay replay = *fights->LastReplay();
            render.Detach();
            world.reset();
            // Watch puts an empty in-memory store in place of the player's, so the save is written
            // out first.
            PlayerPrefs::Commit();
            ReplayWindow::WatchOptions watch;
            watch.leaveAtEnd = true;
            // With recording on, the start gate would hold back the fight the replay itself
            // starts.
            fights->SetRecording(false);
            ReplayWindow::Watch(*window, replay, watch);
            fights->SetRecording(true);
            if (Application::QuitRequested()) break;
            PlayerPrefs::OpenFile(PlayerPrefs::FileIn(Application::SaveDirectory()));
            // Comes after the player's file is open and before the start scene is built, so that
            // the menu does not show values left over from the replay's store.
            Saves::ForgetCaches();
            // The replay had the game's input to itself; this gives it back to the keyboard and
            // mouse.
            Input::SetBackend(input);
            world = std::make_unique<World>();
            GameLauncher::AddSystems(*world);
            GameLauncher::BuildStartScene(*world);
            stage = AttachStage(*world, *window, overlay, lastFrameMs);
            // Without this the menu's first frame would last as long as the whole replay.
            last = SteadyClock::now();
        }
    }
    if (profile) PrintProfile(records, firstFrameMs, window->DrawableWidth(), window->DrawableHeight(), stage.render->GetRenderer()->Stats().renderers);
    stage.render->Detach();
    Input::SetBackend(nullptr);
    return exitCode;
}

} // namespace Crashmoor
