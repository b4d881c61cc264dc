#pragma once
// What a player who never leaves the game presses between two fights, through the windows'
// own operations (the same the buttons call): the menu scene opens (the very first launch
// goes straight into a fight; otherwise an unpaid round and a completed league are settled),
// Play starts the next fight, and after the round the finish panel's skip button is pressed
// as soon as it shows and the league reward is claimed when its panel opens, until the
// fight's session has ended and the main menu is back.

#include <functional>

namespace Crashmoor {

class World;

struct BetweenFights {
    // How long a finish screen may take before the runner gives up on it (game seconds).
    static constexpr double MAX_FINISH_SECONDS = 30.0;

    // Opens the menu scene in `world` unless it is open. False when there is no menu scene.
    static bool OpenMenu(World& world);
    // True while a fight's session object exists.
    static bool FightRunning();
    // The main menu's Play button. False when there is no menu to press it on.
    static bool PressPlay();

    struct Finish {
        bool closed = false;          // the session ended and the menu is back
        bool leagueCompleted = false; // the league reward panel was shown and claimed
    };
    // After the round has ended: runs frames (runFrame advances one) through the finish
    // screen as described above.
    static Finish LeaveFinishScreen(const std::function<void()>& runFrame, double frameSeconds);
};

} // namespace Crashmoor
