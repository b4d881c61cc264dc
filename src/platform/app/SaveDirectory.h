#pragma once
// Where the game keeps what it writes (preferences, the log, the device id).
//
// ResolveSaveDirectory picks, in order:
//  1. the folder given on the command line (--save-dir DIR, Application::SetSaveDirectory);
//  2. $CRASHMOOR_SAVE_DIR;
//  3. $XDG_DATA_HOME/crashmoor, when XDG_DATA_HOME is an absolute path (the XDG rules say a
//     relative one is to be ignored);
//  4. $HOME/.local/share/crashmoor;
//  5. "crashmoor-saves" in the working folder, when not even HOME is set.
// Empty variables count as unset. It only chooses; Application::SaveDirectory() creates it.

#include "platform/app/Environment.h"

#include <filesystem>

namespace Crashmoor {

std::filesystem::path ResolveSaveDirectory(const std::filesystem::path& commandLine, const EnvLookup& env);

} // namespace Crashmoor
