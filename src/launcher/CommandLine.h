#pragma once
// The game's command line: what a player or a test harness can ask of `crashmoor`.
//
//   crashmoor                          the game (in a window once the renderer exists)
//   crashmoor --headless --frames N    N frames with no window, 1/60 s each
//   crashmoor --headless --fights N [--report FILE|-]   N fights of the saved league, one
//                                      report line each
//   crashmoor --check-content          loads every content file and lists the problems
//   crashmoor --screenshot FILE [--scene fight|menu|leagues|hangar] [--at SECONDS]
//                                      plays SECONDS of game time (1/60 s frames, 3 by
//                                      default) under a real or virtual display and saves a
//                                      PNG of that moment
//   crashmoor --screenshot FILE --show pause|camera   the same with the pause panel or
//                                      the camera tuning panel open (Esc or F2 pressed
//                                      half a second before the picture)
//   crashmoor --screenshot FILE --show settings|league-reward|no-connection   the same with
//                                      the main menu's settings, or over a finished round
//                                      the league reward panel or the no-connection window,
//                                      open (PictureWindows.h)
//   crashmoor --profile N              draws N frames of 1/60 s as fast as it can and prints
//                                      what they cost (CPU per frame, draw calls, first frame)
//   crashmoor --replay FILE            watches a recorded fight in a window
//   crashmoor --headless --replay FILE --report -   plays it again, one report line
//   crashmoor --headless --fights N --fresh-saves [--league L]   every fight from a fresh
//                                      save in league L (the balance lab's workers)
//   crashmoor --balance N [--seed S] [--league L] [--out DIR] [--workers W]
//                                      N fights on every core, figures in DIR/balance.json
//                                      and DIR/balance.html
//   crashmoor --screenshot FILE --at SECONDS --at-announcement   the picture is of the
//                                      first hit announced from SECONDS on, once its words
//                                      and points are in full view (at most 30 s later)
//   --size WxH                         the window's size (1280x720 unless told)
//   --safe-inset PIXELS                keeps the UI's safe area that many pixels clear of the
//                                      left and right edges, as a phone's notch does
//   --no-hud                           the fight without its HUD, markers and screen effects
//                                      (to measure what they cost)
//   --save-dir DIR, --seed S, --content DIR, --dev-tools, --help, --version
//
// Parsing never exits the process: it returns the options or an error message (one line;
// characters a terminal would not show plainly are escaped). Refused: an unknown option, a
// missing or empty value, a count that is not plain digits or is out of range, an option
// given twice, --frames or --fights without --headless, --headless with nothing to end it
// (neither --frames nor --fights nor --replay), an option that would do nothing in the mode
// given (--scene or --at without --screenshot; --scene, --at, --size, --safe-inset,
// --fullscreen or --overlay with --headless).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Crashmoor {

struct CommandLine {
    // The longest headless run, in frames (about 190 days of game time).
    static constexpr uint64_t MAX_FRAMES = 1'000'000'000;
    // The most headless fights one run plays.
    static constexpr uint64_t MAX_FIGHTS = 1'000'000;
    // League numbers the lab accepts: authored ones from 0, generated ones negative.
    static constexpr int MIN_LEAGUE = -1'000'000;
    static constexpr int MAX_LEAGUE = 1'000;
    static constexpr uint64_t MAX_WORKERS = 256;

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
    std::optional<std::string> screenshot;
    std::string scene = "fight"; // of a screenshot: "fight", "menu", "leagues" or "hangar"
    double at = 3.0;
    std::optional<std::string> show; // a panel open in the screenshot: "pause", "camera" or a PictureWindows name
    std::optional<uint64_t> profile;
    bool fullscreen = false;
    bool overlay = false;
    std::optional<std::string> replay;
    std::optional<uint64_t> balance;
    std::optional<int> league;
    std::optional<std::string> out;
    std::optional<uint64_t> workers;
    bool freshSaves = false;
    std::optional<uint64_t> width, height; // --size
    std::optional<uint64_t> safeInset;
    bool noHud = false;
    bool atAnnouncement = false; // a screenshot waits for a hit announcement from `at` on
    bool devTools = false; // the developer tools (DevTools.h), off unless asked for

    // The options, or the reason they cannot be used (an unknown option, a missing value).
    static CommandLine Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
    // The one line shown under a refused command line.
    static std::string UsageLine();
};

} // namespace Crashmoor
