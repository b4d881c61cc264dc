/*
 * Plays a recorded fight again in a fresh world and compares its report line with the recorded
 * one. RunHeadless gets the replay through Open, hands it to Play and turns the outcome into an
 * exit code. Play replaces global state before it creates the world: preferences come from the
 * recorded save, cached saves are dropped and input becomes scripted. The input backend and the
 * playing flag are reset at the end, while the preferences stay on the replay's memory store.
 */
#include "launcher/ReplayRunner.h"

#include "fight/HeadlessFights.h"
#include "launcher/GameLauncher.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/Saves.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace Crashmoor {

std::optional<Replay> ReplayRunner::Open(const std::string& file, std::string& error) {
    std::optional<Replay> replay = Replay::Load(file, error);
    if (!replay) return std::nullopt;
    // A file can load and still be refused: Check returns the reason as text, and an empty text
    // means the replay is accepted.
    if (std::string why = replay->Check(); !why.empty()) {
        error = "replay " + file + " is refused: " + why;
        return std::nullopt;
    }
    return replay;
}

std::string ReplayRunner::Play(const Replay& replay, std::string& error) {
    PlayerPrefs::UseBackend(MakeMemoryPrefsBackend(replay.save));
    // Cached values may stem from the previous store, so they are dropped right after the switch
    // and before anything reads a save.
    Saves::ForgetCaches();
    auto input = std::make_shared<ScriptedInput>();
    Input::SetBackend(input);
    std::string line;
    {
        // The block ends the world's life while the scripted input is still installed; the backend
        // is removed only after it.
        World world;
        GameLauncher::AddSystems(world);
        world.MakeCurrent();
        // Set before the fight begins, so that it starts at the recorded time and not at a new
        // world's.
        world.GetClock() = replay.clock;
        const bool wasPlaying = Application::IsPlaying();
        Application::SetPlaying(true);
        HeadlessFights runner(world, *input);
        runner.PlayBack(&replay);
        const auto started = std::chrono::steady_clock::now();
        if (runner.BeginFight(replay.fight, replay.seed)) {
            char timing[96];
            std::snprintf(timing, sizeof timing, "replay: its fight started in %.1f ms",
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            Log::Info(timing);
            // The work happens in the condition: each call plays one frame and returns false once
            // the fight is over.
            while (runner.StepFight()) {
            }
            line = runner.FinishFight();
        }
        Application::SetPlaying(wasPlaying);
    }
    Input::SetBackend(nullptr);
    if (line.empty()) error = "the recorded fight could not be played";
    return line;
}

int ReplayRunner::RunHeadless(const std::string& file, const std::optional<std::string>& reportPath) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const std::optional<Replay> replay = Open(file, error);
    char timing[96];
    std::snprintf(timing, sizeof timing, "replay %s loaded in %.2f ms", file.c_str(),
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    if (replay) Log::Info(timing);
    if (!replay) {
        std::cerr << "crashmoor: " << error << '\n';
        return REFUSED_EXIT_CODE;
    }
    const std::string line = Play(*replay, error);
    if (line.empty()) {
        std::cerr << "crashmoor: replay " << file << ": " << error << '\n';
        return 1;
    }
    if (reportPath && *reportPath == "-") {
        std::cout << line << '\n';
    } else if (reportPath) {
        // Opened for appending, so several runs can gather their lines in one file.
        std::ofstream out(*reportPath, std::ios::app);
        out << line << '\n';
        if (!out) {
            std::cerr << "crashmoor: cannot write the report file " << *reportPath << '\n';
            return 2;
        }
    }
    // Compared as exact text and only after the line has been written out, so a differing run
    // still leaves its report. A recording without a report has nothing to compare and passes.
    if (!replay->report.empty() && line != replay->report) {
        std::cerr << "crashmoor: replay " << file << " played differently from its recording\n  recorded: " << replay->report
                  << "\n  replayed: " << line << '\n';
        return 1;
    }
    return 0;
}

} // namespace Crashmoor
