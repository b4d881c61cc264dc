#pragma once
// ReplayWindow: watching a recorded fight — `crashmoor --replay FILE`.
//
// The fight is played again exactly as the headless replay plays it (same save, clock, seed,
// controls and frame times; the player's own save is never opened) and drawn as it goes.
// The wait before the start press and the countdown are played at once (the same frames,
// so the fight stays exact): the picture starts as the round's clock starts, and the seconds
// shown and --at count from there. The game's input sees only the replay: the keyboard and mouse steer the viewer, not the
// car. Keys: Space pauses, - and + (or the left and right arrows) step the speed through
// 0.25x, 0.5x, 1x, 2x and 4x, C switches between the fight's follow camera and a free orbit
// camera around the player's car (A/D turn it, W/S raise and lower it, Q/E move it in and
// out), Esc or closing the window ends. At the fight's end the last picture stays until the
// window is closed. With --screenshot FILE [--at S] it saves the picture at S seconds of the
// round and quits (for pictures of a replay). Returns the process exit code: 0, 2 (the
// replay was refused, with the reason on stderr) or 3 (no display).
//
// Watch plays a replay in a window that is already open (the game's own, from the finish
// screen's "Replay" button): the same viewer, ending with Esc or a few seconds after the
// fight's end. It leaves the preference store on an empty in-memory one; the caller opens
// the player's save again.

#include "launcher/CommandLine.h"

#include <optional>
#include <string>

namespace Crashmoor {

class GameWindow;
struct Replay;

class ReplayWindow {
public:
    static constexpr double SPEEDS[] = {0.25, 0.5, 1.0, 2.0, 4.0};
    // Watched from the game, the last picture stays this long before the game goes on.
    static constexpr double END_HOLD_SECONDS = 3.0;

    struct WatchOptions {
        std::optional<std::string> screenshot; // save the picture at `at` seconds of the round, then end
        double at = 0.0;
        bool leaveAtEnd = false;               // end END_HOLD_SECONDS after the fight's end
    };

    static int Run(const CommandLine& options, const std::string& file);
    // 0, or 1 when the fight could not be played or the picture not saved.
    static int Watch(GameWindow& window, const Replay& replay, const WatchOptions& options);
};

} // namespace Crashmoor
