#pragma once
// What the game does between two fights when nobody is there to press buttons: the three
// steps the menu and the finish screen take, through the same Saves and league operations.
// The finish panel, the league reward panel and the menu's own windows do the same when a
// player presses their buttons; headless fights call these instead until those windows exist.

namespace Crashmoor {

struct BetweenFights {
    // The menu opens: the very first launch goes straight into a fight; otherwise an unpaid
    // round reward and a completed league are settled. Returns true on the first launch.
    static bool MenuStarts();
    // The finish panel's skip button: the round reward of the player's 1-based place is paid,
    // the reward is marked claimed and the league stage advances.
    static void SkipFinishPanel(int playerPlace);
    // After the league's last round the finish panel shows the league reward panel, whose
    // claim button pays the league reward and moves to the next league. Returns true when the
    // league was complete and has been claimed.
    static bool ClaimLeagueRewardIfComplete();
};

} // namespace Crashmoor
