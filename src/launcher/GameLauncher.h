#pragma once
// GameLauncher: start-up and shutdown of the game process around the frame loop.
//
// Start-up: content folder, type registration, save directory and log file, preference
// store, random seed, signal handlers, the world with its systems and the first scene.
// Shutdown: the quitting notification, the world torn down, the preference store committed
// and closed. Returns the process exit code.

#include "launcher/CommandLine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Crashmoor {

class World;

class GameLauncher {
public:
    static int Run(const CommandLine& options, const std::filesystem::path& executable);

    // Adds the engine systems a game world needs (input, the UI, preference store commits).
    static void AddSystems(World& world);
    // Builds the first scene of the game into a fresh world: the menu (whose very first
    // launch goes straight into a fight). A screenshot names its scene: "fight" is the game
    // scene (a fight at once), "menu" the main menu and "leagues" the menu's leagues window
    // (both shown even on a first launch).
    static void BuildStartScene(World& world, const std::string& screenshotScene = "");

    // The content folder (already set on Resources) and the --save-dir folder: "" when both
    // can be used (the save folder is created when missing), otherwise the reason to refuse.
    static std::string CheckFolders(const CommandLine& options);

private:
    static int CheckContent();
    // Plays `fights` headless fights (seeds seed, seed + 1, ...), one report line each to the
    // report file (appended) or standard output ("-"). 0 when all were played.
    static int RunFights(const CommandLine& options, uint64_t seed);
};

} // namespace Crashmoor
