// The fight's HUD is drawn over the arena: a real picture of a fight (SDL's offscreen driver,
// or the display there is) shows the round clock's plate with its digits, the health bar's
// colour and the speed dial where the layout puts them. Skipped, saying why, where no OpenGL
// ES window can start.
#include "support/ScreenshotRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace Crashmoor::Testing;

namespace {

struct Region {
    int x0, y0, x1, y1; // pixels from the top left
};

struct Counts {
    int dark = 0, dim = 0, bright = 0, green = 0, total = 0;
};

Counts Count(const ScreenshotRun& shot, const Region& r) {
    Counts c;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = shot.Pixel(x, y);
            const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            ++c.total;
            if (l < 60) ++c.dark;
            if (l < 110) ++c.dim;
            if (l > 200) ++c.bright;
            if (p[1] > p[0] + 40 && p[1] > p[2] + 40) ++c.green;
        }
    return c;
}

TEST(HudScreenshot, ClockHealthAndDialAreDrawnWhereTheLayoutPutsThem) {
    TempDir dir;
    const ScreenshotRun shot = ScreenshotRun::Take(dir, "hud.png", "--scene fight --at 1.5 --seed 3");
    if (shot.outcome == ScreenshotRun::Outcome::NoDisplay) GTEST_SKIP() << NO_DISPLAY;
    ASSERT_EQ(shot.outcome, ScreenshotRun::Outcome::Taken) << shot.problem;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // At 1280 × 720 the 1920 × 1080 layout is drawn at two thirds.
    const Counts clock = Count(shot, Region{575, 16, 705, 68});     // the clock's plate and digits
    const Counts health = Count(shot, Region{70, 24, 210, 42});     // the full health bar
    const Counts dial = Count(shot, Region{1110, 30, 1240, 150});   // the speed dial's face
    const Counts sky = Count(shot, Region{930, 140, 1060, 170});    // the sky beside the stands
    EXPECT_GT(clock.dark, clock.total / 3) << "the clock's dark plate";
    EXPECT_GT(clock.bright, clock.total / 20) << "its white digits";
    EXPECT_GT(health.green, health.total / 2) << "a full health bar is green";
    EXPECT_GT(dial.dim, dial.total / 2) << "the dial's dark face";
    EXPECT_LT(sky.dark, sky.total / 10) << "away from the widgets the scene shows through";
}

} // namespace
