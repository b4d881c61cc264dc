#include "launcher/GameLauncher.h"

#include "effects/GrassField.h"
#include "hud/GameHudLoader.h"

#include "fight/FightContent.h"
#include "fight/HeadlessFights.h"
#include "launcher/WindowedRun.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include "common/GameConstants.h"
#include "devtools/DevTools.h"
#include "lab/BalanceLab.h"
#include "lab/LabSave.h"
#include "launcher/GameTypes.h"
#include "launcher/ReplayRunner.h"
#include "launcher/ReplayWindow.h"
#include "menus/FinishPanelUI.h"
#include "menus/MenuWindowsManager.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/app/SaveDirectory.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStoreSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "progress/Saves.h"
#include "replay/ReplayFolder.h"
#include "session/GameSessionContainer.h"
#include "session/SceneLoader.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace Crashmoor {

// Problems go to standard error and the summary to standard output, so a script can separate them.
// The exit code is 1 if either the general check or the check for required content found
// something.
int GameLauncher::CheckContent() {
    size_t files = 0;
    ContentErrors errors = Resources::CheckAll(&files);
    for (ContentError& e : Resources::CheckRequired()) errors.push_back(std::move(e));
    for (const auto& e : errors) std::cerr << e.Text() << '\n';
    std::cout << "checked " << files << " content files in " << Resources::Root().string() << ": "
              << (errors.empty() ? std::string("no problems") : std::to_string(errors.size()) + " problem(s)") << '\n';
    return errors.empty() ? 0 : 1;
}

std::string GameLauncher::CheckFolders(const CommandLine& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path& content = Resources::Root();
    const fs::file_status contentStatus = fs::status(content, ec);
    if (!fs::exists(contentStatus)) return "content folder " + content.string() + " does not exist";
    if (!fs::is_directory(contentStatus)) return "content folder " + content.string() + " is not a folder";
    if (options.checkContent) return "";
    // The save folder as the game will pick it, named as the player gave it: a file there
    // would leave the progress in memory only, lost at quit.
    const EnvLookup env = ProcessEnvironment();
    const std::optional<std::string> fromEnvironment = env("CRASHMOOR_SAVE_DIR");
    const fs::path dir = ResolveSaveDirectory(options.saveDir.value_or(""), env);
    const std::string named = options.saveDir ? "--save-dir " + dir.string()
                              : fromEnvironment ? "CRASHMOOR_SAVE_DIR " + dir.string()
                                                : "the save folder " + dir.string();
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return named + " is not a folder";
    if (!fs::exists(status) && (options.saveDir || fromEnvironment)) {
        fs::create_directories(dir, ec);
        if (ec) return named + " cannot be created (" + ec.message() + ")";
    }
    return "";
}

// Shared by RunFights and Run, so a world gets the same systems whichever way it is played.
void GameLauncher::AddSystems(World& world) {
    world.GetOrCreateSystem<InputSystem>();
    world.GetOrCreateSystem<UiSystem>(); // after input: it routes this frame's pointers
    world.GetOrCreateSystem<PreferenceStoreSystem>();
}

void GameLauncher::BuildStartScene(World& world, const std::string& screenshotScene) {
    world.MakeCurrent();
    FinishPanelUI::ConnectRewardedAds();
    if (screenshotScene == "fight") {
        SceneLoader::LoadNow(world, GameConstants::GAME_SCENE_NAME);
        return;
    }
    // A picture of the menu is of the menu, even from a save that never saw it.
    if (!screenshotScene.empty()) Saves::IsFirstLaunch();
    SceneLoader::LoadNow(world, GameConstants::MENU_SCENE_NAME);
    if (screenshotScene == "leagues")
        if (Ref<MenuWindowsManager> menu = MenuWindowsManager::Current()) menu->ChangeWindow(MenuWindow::LeaguesList, true);
    if (screenshotScene == "hangar")
        if (Ref<MenuWindowsManager> menu = MenuWindowsManager::Current()) menu->ChangeWindow(MenuWindow::Hangar, true);
}

namespace {
// What the sound clips heard in this run hold in memory (they stay loaded for the whole run).
void LogDecodedSound() {
    char line[96];
    // The size is divided by 1024 twice: 1572864 bytes print as 1.5 MB.
    std::snprintf(line, sizeof line, "sound: %zu clips decoded, %.1f MB", AudioClip::DecodedCount(),
                  static_cast<double>(AudioClip::DecodedBytes()) / (1024.0 * 1024.0));
    Log::Info(line);
}
} // namespace

// Returns 0 when all the fights were played, 1 when the run stopped early and 2 when the report
// file cannot be opened.
int GameLauncher::RunFights(const CommandLine& options, uint64_t seed) {
    const uint64_t fights = *options.fights;
    const std::optional<std::string>& reportPath = options.report;
    std::ofstream file;
    std::ostream* report = nullptr;
    if (reportPath && *reportPath == "-") {
        report = &std::cout;
    } else if (reportPath) {
        // Opened before the first fight, so a bad path is found before time is spent playing.
        // Append mode keeps the lines of earlier runs.
        file.open(*reportPath, std::ios::app);
        if (!file) {
            std::cerr << "crashmoor: cannot write the report file " << *reportPath << '\n';
            return 2;
        }
        report = &file;
    }
    auto input = std::make_shared<ScriptedInput>();
    // The same object is given to the fight runner below, so what the runner scripts is what the
    // game reads as input.
    Input::SetBackend(input);
    uint64_t played = 0;
    auto write = [&](const std::string& line) {
        // An empty line means the fight gave no result: it is not counted, and the false returned
        // ends the loop.
        if (line.empty()) return false;
        ++played;
        if (report) {
            *report << line << '\n';
            // Flushed line by line, so finished fights are already written if the run is cut
            // short.
            report->flush();
        }
        return true;
    };
    // Each fight in a fresh world: a fight then depends only on its seed and the save it
    // starts from (a world that played fights before carries physics and scene state along
    // that would make the same seed and save play differently), so its replay plays it
    // exactly. With --fresh-saves every fight also starts from a fresh save in --league L.
    Application::SetPlaying(true);
    for (uint64_t i = 0; i < fights && !Application::QuitRequested(); ++i) {
        // The order matters: the memory store is put in place and cached values are dropped before
        // the league's save is prepared, so nothing from the previous fight carries over.
        if (options.freshSaves) {
            PlayerPrefs::UseMemory();
            Saves::ForgetCaches();
            LabSave::Prepare(options.league.value_or(0));
        }
        World world;
        AddSystems(world);
        world.MakeCurrent();
        // Declared after the world, so it is destroyed before the world it refers to.
        HeadlessFights runner(world, *input);
        if (!options.freshSaves) runner.SetReplayFolder(ReplayFolder::In(Application::SaveDirectory()));
        // Fights are numbered from 1 and the seed goes up by one per fight: with seed 100, the
        // third fight has i = 2 and plays with seed 102. The cast to int fits because the command
        // line allows at most a million fights.
        if (!write(runner.PlayFight(int(i + 1), seed + i))) break;
    }
    Application::SetPlaying(false);
    Application::NotifyQuitting();
    Input::SetBackend(nullptr);
    Log::Info("played " + std::to_string(played) + " of " + std::to_string(fights) + " fights");
    LogDecodedSound();
    return played == fights ? 0 : 1;
}

int GameLauncher::Run(const CommandLine& options, const std::filesystem::path& executable) {
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "crashmoor " << CRASHMOOR_VERSION << '\n';
        return 0;
    }

    Resources::SetRoot(options.contentDir ? std::filesystem::path(*options.contentDir) : Resources::FindDefaultRoot(executable));
    if (std::string problem = CheckFolders(options); !problem.empty()) {
        std::cerr << "crashmoor: " << problem << '\n' << CommandLine::UsageLine() << '\n';
        return 2;
    }
    RegisterGameTypes();
    if (options.checkContent) return CheckContent();
    if (options.balance) {
        BalanceLab::Settings lab;
        lab.fights = *options.balance;
        lab.firstSeed = options.seed.value_or(lab.firstSeed);
        lab.league = options.league.value_or(lab.league);
        if (options.out) lab.out = *options.out;
        lab.workers = options.workers;
        return BalanceLab::Run(lab, executable);
    }
    // A replay plays from the save it recorded: the player's own save is never opened.
    if (options.replay && options.headless) return ReplayRunner::RunHeadless(*options.replay, options.report);
    if (options.replay) return ReplayWindow::Run(options, *options.replay);
    if (options.noHud) {
        GameHudLoader::SetEnabled(false);
        GrassField::SetEnabled(false);
    }
    DevTools::SetEnabled(options.devTools);

    if (options.saveDir) Application::SetSaveDirectory(*options.saveDir);
    Application::OpenLogFile();
    PlayerPrefs::OpenFile(PlayerPrefs::FileIn(Application::SaveDirectory()));
    const uint64_t seed =
        options.seed ? *options.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    Application::InstallSignalHandlers();

    if (options.fights) {
        const int code = RunFights(options, seed);
        PlayerPrefs::Close();
        Application::RestoreSignalHandlers();
        return code;
    }

    // A game whose next fight cannot be built is refused before its window opens: nothing is
    // played, paid or saved.
    if (const std::string missing = FightContent::Missing(); !missing.empty()) {
        Log::Error("the fight cannot be played: " + missing + " (crashmoor --check-content lists what is missing)");
        PlayerPrefs::Close();
        Application::RestoreSignalHandlers();
        return 1;
    }

    // Sound only with a window; without a device the game runs silent (one log line).
    if (!options.headless) Audio::OpenDevice();

    uint64_t framesRun = 0;
    int exitCode = 0;
    {
        auto owned = std::make_unique<World>();
        World& world = *owned;
        AddSystems(world);
        // Pictures and measurements name their scene; a profile measures a fight.
        BuildStartScene(world, options.screenshot ? options.scene : options.profile ? std::string("fight") : std::string());
        Application::SetPlaying(true);

        if (options.headless) {
            FrameLoopOptions loop;
            loop.keepRunning = [] { return !Application::QuitRequested(); };
            loop.frames = options.frames.value_or(0);
            framesRun = RunFrames(world, loop);
        } else {
            if (Time::TargetFrameRate() <= 0) Time::SetTargetFrameRate(60);
            // The windowed run may replace the world (a fight plays in a fresh one).
            exitCode = WindowedRun::Run(options, owned);
        }

        Application::SetPlaying(false);
        Application::NotifyQuitting();
    }
    Audio::Close();
    PlayerPrefs::Close();
    Application::RestoreSignalHandlers();
    if (options.headless) Log::Info("ran " + std::to_string(framesRun) + " frames");
    LogDecodedSound();
    return exitCode;
}

} // namespace Crashmoor
