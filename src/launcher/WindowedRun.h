#pragma once
// WindowedRun: the game in a window — the frame loop of a player's session, of a
// screenshot run and of a profiling run.
//
// Each frame: SDL's events go to the input backend and the window (fullscreen keys, F3),
// game time pauses while the window has no focus, the world runs one frame (its render
// phase draws the scene, the UI and, with F3, the overlay of frame time, CPU time and draw
// calls), then the picture is shown. Play is paced to the target frame rate (and vsync);
// screenshot and profiling runs use fixed 1/60 s frames, so the same seed gives the same
// picture. A screenshot run draws only its last frame and reads it before the swap.
// Returns the process exit code: 0, 1 (the picture could not be saved) or 3 (no display).
//
// A player's session records every fight (WindowedFights.h): each fight is played in a fresh
// world that replaces `world`, and the finish screen's "Replay" plays the fight again in the
// window (ReplayWindow::Watch), after which the menu comes back in a fresh world from the
// player's save. Pictures and profiling runs keep the world they were given.

#include "launcher/CommandLine.h"

#include <memory>

namespace Crashmoor {

class World;

class WindowedRun {
public:
    static constexpr int NO_DISPLAY_EXIT_CODE = 3;
    static int Run(const CommandLine& options, std::unique_ptr<World>& world);
};

} // namespace Crashmoor
