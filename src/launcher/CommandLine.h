#pragma once
// The game's command line: what a player or a test harness can ask of `crashmoor`.
//
//   crashmoor                          the game (in a window once the renderer exists)
//   crashmoor --headless --frames N    N frames with no window, 1/60 s each
//   crashmoor --headless --fights N [--report FILE|-]   N fights of the saved league, one
//                                      report line each
//   crashmoor --check-content          loads every content file and lists the problems
//   --save-dir DIR, --seed S, --content DIR, --help, --version
//
// Parsing never exits the process: it returns the options or an error message.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool checkContent = false;
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> fights;
    std::optional<std::string> report; // a file, or "-" for standard output
    std::optional<uint64_t> seed;
    std::optional<std::string> saveDir;
    std::optional<std::string> contentDir;

    // The options, or the reason they cannot be used (an unknown option, a missing value).
    static CommandLine Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace Crashmoor
