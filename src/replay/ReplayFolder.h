#pragma once
// ReplayFolder: the save folder's "replays" folder, which keeps the replays of the last
// KEEP fights. Files are named "fight-NNNNNN.cmreplay" with a number one higher than the
// highest there, so the oldest is the lowest number; keeping one more removes the oldest
// beyond KEEP. A replay is written beside under a ".part" name and renamed, so a killed game
// never leaves half a file under a replay's name (left-over ".part" files are removed).
// Failures to write are logged once per fight and never stop the game.

#include <filesystem>
#include <vector>

namespace Crashmoor {

struct Replay;

class ReplayFolder {
public:
    static constexpr size_t KEEP = 10;
    static constexpr const char* FOLDER_NAME = "replays";
    static constexpr const char* EXTENSION = ".cmreplay";

    explicit ReplayFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // The folder inside a save folder.
    static std::filesystem::path In(const std::filesystem::path& saveDir) { return saveDir / FOLDER_NAME; }

    // Writes the replay and removes the oldest beyond KEEP. The path written, or "" on failure.
    std::filesystem::path Keep(const Replay& replay) const;
    // The kept replays, oldest first.
    std::vector<std::filesystem::path> List() const;

private:
    std::filesystem::path _folder;
};

} // namespace Crashmoor
