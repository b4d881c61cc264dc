/*
 * Picks the save folder once and remembers it for the process. The first SaveDirectory call
 * resolves the path, tries to create the folder and caches the result; later calls return the
 * cached path without reading the environment again. OpenLogFile goes through the same call, so
 * opening the log also settles the folder.
 */
#include "platform/app/SaveDirectory.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"

#include <system_error>

namespace Crashmoor {
namespace {

struct SaveState {
    std::filesystem::path commandLine;
    std::filesystem::path resolved;
};

SaveState& Saves() {
    static SaveState state;
    return state;
}

} // namespace

std::filesystem::path ResolveSaveDirectory(const std::filesystem::path& commandLine, const EnvLookup& env) {
    if (!commandLine.empty()) return commandLine;
    if (auto dir = env("CRASHMOOR_SAVE_DIR")) return *dir;
    if (auto xdg = env("XDG_DATA_HOME")) {
        const std::filesystem::path base(*xdg);
        if (base.is_absolute()) return base / "crashmoor";
    }
    if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "crashmoor";
    return "crashmoor-saves";
}

const std::filesystem::path& Application::SaveDirectory() {
    SaveState& s = Saves();
    if (!s.resolved.empty()) return s.resolved;
    s.resolved = ResolveSaveDirectory(s.commandLine, ProcessEnvironment());
    // With the error_code form a filesystem failure is reported here instead of thrown, and a
    // folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(s.resolved, ec);
    if (ec) {
        // The preference store reports its own failure to open; the game then runs on defaults.
        Log::Error("cannot create the save folder " + s.resolved.string() + ": " + ec.message());
    }
    return s.resolved;
}

void Application::SetSaveDirectory(const std::filesystem::path& directory) {
    Saves().commandLine = directory;
    // Without this the cached path would keep winning over the new one.
    Saves().resolved.clear();
}

void Application::OpenLogFile() { Log::SetFile(SaveDirectory() / "crashmoor.log"); }

} // namespace Crashmoor
