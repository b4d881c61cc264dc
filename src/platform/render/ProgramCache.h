#pragma once
// ProgramCache: linked shader programs kept on disk, so that a later launch on the same
// driver loads them instead of compiling and linking their sources again.
//
// One file a program in the cache folder's "programs" folder, named by a hash of the driver
// (its vendor, renderer and version strings) and both sources, so a new driver or a changed
// shader never finds an old file. A file holds a magic, the driver's binary format, the
// binary's length and a checksum, then the binary. What it knows nothing of: GL. The device
// (GlesGraphicsDevice.h) asks it for a binary before compiling and gives it one after
// linking; a file that is short, damaged, or that the driver refuses is passed over, and
// the program built from source replaces it. Files are written whole to a temporary name
// and renamed, so a killed game leaves no half file. A folder that cannot be written costs
// the cache only (a log line each time it fails).

#include "platform/app/Environment.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Crashmoor {

class ProgramCache {
public:
    // `folder` empty: keeps nothing.
    explicit ProgramCache(std::filesystem::path folder = {}) : _folder(std::move(folder)) {}
    // $XDG_CACHE_HOME/crashmoor (an absolute XDG_CACHE_HOME only), else ~/.cache/crashmoor;
    // empty with neither.
    static std::filesystem::path DefaultFolder(const EnvLookup& env = ProcessEnvironment());

    bool Enabled() const { return !_folder.empty(); }
    static uint64_t Key(std::string_view driver, std::string_view vertexSource, std::string_view fragmentSource);
    // The file of a key (for tests and messages).
    std::filesystem::path FileFor(uint64_t key) const;
    // The binary kept for `key`; false when there is none or it is damaged.
    bool Load(uint64_t key, uint32_t& format, std::vector<uint8_t>& binary) const;
    // Keeps `binary`, replacing what the key had; false when it cannot be written.
    bool Store(uint64_t key, uint32_t format, const std::vector<uint8_t>& binary) const;

private:
    std::filesystem::path _folder;
};

} // namespace Crashmoor
