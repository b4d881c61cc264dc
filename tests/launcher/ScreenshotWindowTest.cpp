// `crashmoor --screenshot` draws the fight for real (SDL's offscreen driver, or the display
// there is) and saves a picture with something in it. Skipped, saying why, where no OpenGL
// ES window can start.
#include "support/ScreenshotRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Crashmoor::Testing;

TEST(Screenshot, TheFightIsDrawnIntoAPicture) {
    TempDir dir;
    const ScreenshotRun shot = ScreenshotRun::Take(dir, "fight.png", "--scene fight --at 1.5 --seed 3");
    if (shot.outcome == ScreenshotRun::Outcome::NoDisplay) GTEST_SKIP() << NO_DISPLAY;
    ASSERT_EQ(shot.outcome, ScreenshotRun::Outcome::Taken) << shot.problem;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    // Not blank: many colours, and neither one flat colour nor noise in the corners only.
    std::set<uint32_t> colours;
    double sum = 0.0, sumSq = 0.0;
    const size_t n = static_cast<size_t>(shot.width) * shot.height;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = shot.rgb.data() + i * 3;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    const double deviation = std::sqrt(sumSq / static_cast<double>(n) - mean * mean);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(deviation, 10.0) << "the picture is nearly one colour";
}
