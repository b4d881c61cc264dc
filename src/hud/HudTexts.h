#pragma once
// HudTexts: the few texts the fight's HUD builds from numbers, in one place so the hit
// announcer, the splashes, the round clock and the league line all say the same thing.
//
//   PointsText(150, false) -> "+150 pts"        PointsText(150, true) -> "+300 pts(x2)"
//   RoundClockText(80)     -> "1:20"            RoundClockText(9.5f)  -> "0:09"
//   LeaguePositionText(3, 8) -> "3/<#FFD500>8"  (the total in the league's gold)
// Extra time doubles what a hit is worth; the doubled form names the factor so the player
// sees why. Times are truncated toward zero; a negative time (the last frame of a round may
// end slightly below 0) shows 0:00.

#include <string>

namespace Crashmoor {

class HudTexts {
public:
    static constexpr int EXTRA_TIME_FACTOR = 2;
    static constexpr const char* LEAGUE_TOTAL_COLOR = "FFD500";

    static std::string PointsText(int score, bool extraTime);
    static std::string RoundClockText(float seconds);
    static std::string LeaguePositionText(int place, int totalParticipants);
};

} // namespace Crashmoor
