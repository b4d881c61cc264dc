/*
 * Shows a recorded fight in a window with keys for pause, speed and an orbiting camera, or saves
 * one screenshot of it. Run opens the file and the window and passes both to Watch, whose loop
 * reads the keys, adds time to a balance of owed seconds, steps fight frames while the balance
 * covers their recorded length, and draws. The game reads a scripted input, while the window's
 * keys go to a separate backend for the viewer alone. The world lives in an inner block, so it is
 * gone before input, preferences and caches are reset.
 */
#include "launcher/ReplayWindow.h"

#include "drivers/PlayerController.h"
#include "fight/HeadlessFights.h"
#include "launcher/GameLauncher.h"
#include "launcher/ReplayRunner.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace Crashmoor {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int SPEED_COUNT = static_cast<int>(std::size(ReplayWindow::SPEEDS));
// An index into SPEEDS, not a factor.
constexpr int NORMAL_SPEED = 2;
// A slow machine falls behind rather than spiralling: at most this many fight frames a picture.
constexpr int MOST_FRAMES_PER_PICTURE = 16;

struct Orbit {
    bool on = false;
    float yaw = 0.0f;       // degrees about the up axis
    float pitch = 30.0f;    // degrees above the horizon, 5 .. 85
    float distance = 18.0f; // units, 4 .. 80
};

// Does nothing while the orbit is off, which leaves the camera where the game put it. Without a
// current player it looks at the world's origin.
void PlaceOrbitCamera(const Orbit& orbit) {
    Camera* camera = Camera::Main();
    if (!orbit.on || !camera) return;
    Vector3 target(0.0f, 0.0f, 0.0f);
    if (Ref<PlayerController> player = PlayerController::Current()) target = player->Position();
    const float yaw = orbit.yaw * DEG_TO_RAD, pitch = orbit.pitch * DEG_TO_RAD;
    // A vector of length 1 from the target to the eye. Yaw 0 and pitch 30 give about (0, 0.5,
    // 0.87), so at distance 18 the camera stands 9 units up and about 15.6 along z.
    const Vector3 offset(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const Vector3 eye = target + offset * orbit.distance;
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().SetRotation(LookRotation(target - eye));
}

// Seconds of the recorded frames from `frame` on, paused ones left out.
double RoundSecondsFrom(const Replay& replay, uint64_t frame) {
    // The frame times are stored as runs of equal frames. With runs of 10 and 20 frames and a
    // start at frame 15, the first run ends at 10 and adds nothing; the second ends at 30 and adds
    // 30 - max(10, 15) = 15 frames.
    double seconds = 0.0;
    uint64_t first = 0;
    for (const ReplayFrameRun& run : replay.frameTimes) {
        const uint64_t end = first + run.count;
        if (end > frame && !Replay::IsPausedFrame(run.seconds))
            seconds += run.seconds * static_cast<double>(end - std::max(first, frame));
        first = end;
    }
    return seconds;
}

} // namespace

int ReplayWindow::Run(const CommandLine& options, const std::string& file) {
    std::string error;
    const std::optional<Replay> replay = ReplayRunner::Open(file, error);
    if (!replay) {
        std::cerr << "crashmoor: " << error << '\n';
        return ReplayRunner::REFUSED_EXIT_CODE;
    }
    const bool screenshot = options.screenshot.has_value();
    // With no display named, SDL's offscreen driver lets a screenshot be made on a machine without
    // a screen. It must be chosen before the window opens, and a driver already set in the
    // environment is kept.
    if (screenshot && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions wo;
    wo.title = "Crashmoor replay";
    wo.fullscreen = options.fullscreen;
    // A screenshot run has no viewer, so it does not wait for the display's refresh.
    wo.vsync = !screenshot;
    std::unique_ptr<GameWindow> window = GameWindow::Open(wo, error);
    if (!window) {
        std::cerr << "crashmoor: " << error << '\n';
        return 3;
    }
    WatchOptions watch;
    watch.screenshot = options.screenshot;
    watch.at = options.at;
    return Watch(*window, *replay, watch);
}

int ReplayWindow::Watch(GameWindow& window, const Replay& replayed, const WatchOptions& options) {
    const Replay* replay = &replayed;
    const bool screenshot = options.screenshot.has_value();
    // The store and the caches are switched before the world is created, so the game starts from
    // the recorded save and not from values read earlier.
    PlayerPrefs::UseBackend(MakeMemoryPrefsBackend(replay->save));
    Saves::ForgetCaches();
    // The game hears only the replay; the viewer's keys come from the window.
    auto gameInput = std::make_shared<ScriptedInput>();
    Input::SetBackend(gameInput);
    SdlInputBackend keys;
    int exitCode = 0;
    {
        World world;
        GameLauncher::AddSystems(world);
        world.MakeCurrent();
        world.GetClock() = replay->clock;
        RenderSystem& render = world.GetOrCreateSystem<RenderSystem>();
        render.Attach(window.Device());
        UiSystem& ui = world.GetOrCreateSystem<UiSystem>();
        Application::SetPlaying(true);

        int speed = NORMAL_SPEED;
        bool paused = false;
        Orbit orbit;
        double fightSeconds = 0.0; // the round's seconds, known once it runs
        HeadlessFights runner(world, *gameInput);
        runner.PlayBack(&*replay);
        bool running = runner.BeginFight(replay->fight, replay->seed);
        if (!running) {
            std::cerr << "crashmoor: the recorded fight could not be started\n";
            // The exit code also keeps the loop below from running, so a failed start goes
            // straight to the clean-up at the end.
            exitCode = 1;
        }
        double played = 0.0; // fight seconds shown so far
        // The layer captures the loop's variables by reference, so each picture shows their
        // present values. It must therefore not be drawn once this block has ended.
        render.AddScreenLayer([&](Renderer& renderer, int width, int height) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "<#FFD500>REPLAY</color>  fight %d, seed %llu   %s%gx   %.1f / %.1f s\n"
                          "Space pause   - + speed   C %s camera   Esc quit",
                          replay->fight, static_cast<unsigned long long>(replay->seed), paused ? "paused  " : "",
                          SPEEDS[speed], played, fightSeconds, orbit.on ? "follow" : "orbit");
            // The line height follows the window, a fortieth of its height: 27 at 1080. The lower
            // bound keeps small windows readable, so a height of 480 gives 16 rather than 12.
            const float line = std::max(16.0f, static_cast<float>(height) / 40.0f);
            ui.DrawText(text, UiRect{Vector2(line * 0.6f, 0.0f), Vector2(static_cast<float>(width), line * 3.2f)}, line,
                        TextAnchor::BottomLeft, Color(1.0f));
            ui.Draw(renderer, width, height);
        });

        const double shotAt = screenshot ? options.at : -1.0;
        auto last = SteadyClock::now();
        // Fight seconds that are due but not yet played. What is left after a picture carries over
        // to the next, so no time is lost when recorded frames and pictures differ in length.
        double owed = 0.0;
        double heldAtEnd = 0.0; // real seconds the last picture has stayed
        while (exitCode == 0 && !Application::QuitRequested()) {
            window.PumpEvents(&keys);
            RawInputState pressed;
            keys.Poll(pressed);
            auto hit = [&](KeyCode k) { return pressed.pressed.test(static_cast<size_t>(k)); };
            if (hit(KeyCode::Escape)) break;
            if (hit(KeyCode::Space)) paused = !paused;
            if (hit(KeyCode::Minus) || hit(KeyCode::KeypadMinus) || hit(KeyCode::LeftArrow)) speed = std::max(0, speed - 1);
            if (hit(KeyCode::Equals) || hit(KeyCode::KeypadPlus) || hit(KeyCode::RightArrow)) speed = std::min(SPEED_COUNT - 1, speed + 1);
            if (hit(KeyCode::C)) orbit.on = !orbit.on;
            auto held = [&](KeyCode k) { return pressed.held.test(static_cast<size_t>(k)); };
            const auto now = SteadyClock::now();
            // Capped so that a stall, such as a dragged window, adds at most 0.1 s and does not
            // make the fight leap ahead.
            const double real = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
            if (orbit.on) {
                // Camera movement uses real seconds, so it works while paused and does not change
                // with the replay speed. Opposite keys cancel out.
                orbit.yaw += (held(KeyCode::D) ? 90.0f : 0.0f) * float(real) - (held(KeyCode::A) ? 90.0f : 0.0f) * float(real);
                // The upper limit stays short of 90 degrees, where the view would point straight
                // along the up axis and the look rotation would have no clear upright.
                orbit.pitch = std::clamp(orbit.pitch + ((held(KeyCode::W) ? 45.0f : 0.0f) - (held(KeyCode::S) ? 45.0f : 0.0f)) * float(real), 5.0f, 85.0f);
                // Zoom is a factor per second, which makes it independent of the picture rate: E
                // doubles the distance in one second, so half a second takes 18 to about 25.5. E
                // wins when Q is held too.
                orbit.distance = std::clamp(orbit.distance * std::pow(held(KeyCode::E) ? 2.0f : held(KeyCode::Q) ? 0.5f : 1.0f, float(real)), 4.0f, 80.0f);
            }
            ui.SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
            render.SetDrawableSize(window.DrawableWidth(), window.DrawableHeight());
            // Off while fight frames are stepped and on again just before Render, so several steps
            // cost one drawn picture.
            render.SetDrawing(false);
            // Screenshots step in fixed frames to their moment; watching follows the clock.
            owed += screenshot ? 1.0 / 60.0 : (paused ? 0.0 : real * SPEEDS[speed]);
            // The wait for the start press and the countdown are played at once, not sat
            // through: the picture first shows the round as its clock starts.
            while (running && !runner.RoundRunning()) running = runner.StepFight();
            // Taken once, at the first frame where the round runs, so the countdown is not part of
            // the total; 0 marks it as not yet measured.
            if (fightSeconds == 0.0 && running) fightSeconds = RoundSecondsFrom(*replay, runner.FightFrames());
            for (int i = 0; running && i < MOST_FRAMES_PER_PICTURE; ++i) {
                // Frames the fight stood paused in are skipped over, not sat through.
                const double recorded = replay->FrameSeconds(runner.FightFrames());
                const double next = Replay::IsPausedFrame(recorded) ? 0.0 : recorded;
                // The small margin absorbs rounding, since a sum of sixtieths can end just short
                // of a frame's length. Paused frames have length 0 here and pass without using up
                // any owed time, though they count towards the limit per picture.
                if (owed + 1e-9 < next) break;
                owed -= next;
                played += next;
                running = runner.StepFight();
            }
            if (!running) {
                // Nothing is left to pay for, so the balance is dropped and the hold on the last
                // picture counts in real seconds. Without leaveAtEnd the picture stays until the
                // viewer quits.
                owed = 0.0;
                heldAtEnd += real;
                if (options.leaveAtEnd && heldAtEnd >= END_HOLD_SECONDS) break;
            }
            // Taken at the first step that reaches the wanted time, or on the last picture if the
            // fight ends sooner, so a time past the end still gives an image.
            const bool shoot = screenshot && (played + 1e-9 >= shotAt || !running);
            // A screenshot run draws only its picture (software drawing is slow).
            if (screenshot && !shoot) continue;
            // Placed after the fight's steps, because the game's own frames may move the same main
            // camera.
            PlaceOrbitCamera(orbit);
            render.SetDrawing(true);
            render.Render();
            if (shoot) {
                if (!Screenshot::Capture(window.Device(), window.DrawableWidth(), window.DrawableHeight(), *options.screenshot)) exitCode = 1;
                else Log::Info("saved " + *options.screenshot + " at " + std::to_string(played) + " s of the replay");
                break;
            }
            window.Swap();
        }
        // Nothing is paid or reported when watching: the fight goes with its world.
        // Watched from the game, the game goes on afterwards.
        if (!options.leaveAtEnd) {
            Application::SetPlaying(false);
            Application::NotifyQuitting();
        }
        // Detached while both the world and the window's device still exist.
        render.Detach();
    }
    Input::SetBackend(nullptr);
    // Takes the replay's save out of the preferences, and the caches go with it, so that code
    // running afterwards does not read the recorded player's values.
    PlayerPrefs::UseMemory();
    Saves::ForgetCaches();
    return exitCode;
}

} // namespace Crashmoor
