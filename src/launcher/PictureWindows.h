#pragma once
// PictureWindows: the windows a screenshot can ask to have open (`--show NAME`) that no key
// opens: the main menu's settings, and over a finished round's completion window the league
// reward panel or the no-connection window.
//
// The screenshot run calls Open half a second before its picture, as it taps Esc or F2 for
// the pause and camera panels; the window then opens exactly as the game opens it (the
// settings button's panel, `LeagueRewardPanel::Show`, `NoConnectionWindow::Show`). A window
// that is not in the scene at that moment (the settings in a fight, a reward panel before
// the round has ended) stays shut, with one line in the log.

#include <string>
#include <string_view>

namespace Crashmoor {

class World;

class PictureWindows {
public:
    // Whether `name` is one of the windows Open knows.
    static bool Knows(std::string_view name);
    // "settings", "league-reward" or "no-connection"; false when it could not be opened.
    static bool Open(World& world, const std::string& name);
};

} // namespace Crashmoor
