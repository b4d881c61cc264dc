/*
 * Formats HUD numbers into new strings, keeping no state between calls.
 */
#include "hud/HudTexts.h"

#include <cstdio>

namespace Crashmoor {

std::string HudTexts::PointsText(int score, bool extraTime) {
    if (!extraTime) return '+' + std::to_string(score) + " pts";
    return '+' + std::to_string(EXTRA_TIME_FACTOR * score) + " pts(x" + std::to_string(EXTRA_TIME_FACTOR) + ")";
}

std::string HudTexts::RoundClockText(float seconds) {
    const int t = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    // Minutes are not wrapped into hours: 3725 s gives 62:05. Even the largest int needs only 11
    // characters.
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
    return text;
}

std::string HudTexts::LeaguePositionText(int place, int totalParticipants) {
    // The colour tag is left open, so it runs to the end of the text.
    return std::to_string(place) + "/<#" + LEAGUE_TOTAL_COLOR + ">" + std::to_string(totalParticipants);
}

} // namespace Crashmoor
