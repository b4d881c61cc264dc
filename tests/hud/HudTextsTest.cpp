// The texts the HUD builds from numbers: points in and out of extra time, the round clock,
// the league line's place with its gold total.
#include "hud/HudTexts.h"

#include <gtest/gtest.h>

namespace Crashmoor {
namespace {

TEST(HudTexts, PointsAreDoubledAndSaySoInExtraTime) {
    struct Case {
        int score;
        bool extra;
        const char* text;
    };
    for (const Case& c : {Case{150, false, "+150 pts"}, Case{150, true, "+300 pts(x2)"}, Case{400, true, "+800 pts(x2)"},
                          Case{0, false, "+0 pts"}, Case{0, true, "+0 pts(x2)"}, Case{1, true, "+2 pts(x2)"}})
        EXPECT_EQ(HudTexts::PointsText(c.score, c.extra), c.text) << c.score << (c.extra ? " in extra time" : "");
}

TEST(HudTexts, RoundClockTruncatesToWholeSecondsAndNeverGoesNegative) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{80.0f, "1:20"}, Case{65.9f, "1:05"}, Case{60.0f, "1:00"}, Case{59.99f, "0:59"},
                          Case{9.5f, "0:09"}, Case{0.4f, "0:00"}, Case{-0.02f, "0:00"}, Case{600.0f, "10:00"}})
        EXPECT_EQ(HudTexts::RoundClockText(c.seconds), c.text) << c.seconds;
}

TEST(HudTexts, LeaguePlaceShowsTheTotalInGold) {
    EXPECT_EQ(HudTexts::LeaguePositionText(3, 8), "3/<#FFD500>8");
    EXPECT_EQ(HudTexts::LeaguePositionText(8, 8), "8/<#FFD500>8");
    EXPECT_EQ(HudTexts::LeaguePositionText(12, 120), "12/<#FFD500>120");
}

} // namespace
} // namespace Crashmoor
