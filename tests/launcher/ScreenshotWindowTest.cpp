// `crashmoor --screenshot` draws the fight for real (SDL's offscreen driver, or the display
// there is) and saves a picture with something in it. Skipped, saying why, where no OpenGL
// ES window can start.
#include "support/TempDir.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <sys/wait.h>

using namespace Crashmoor::Testing;

TEST(Screenshot, TheFightIsDrawnIntoAPicture) {
    TempDir dir;
    const std::string png = (dir.Path() / "fight.png").string();
    const std::string command = std::string("env ASAN_OPTIONS=detect_leaks=0 ") +
                                (std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ") + "'" CRASHMOOR_BINARY "'" +
                                " --screenshot '" + png + "' --scene fight --at 1.5 --seed 3 --save-dir '" +
                                (dir.Path() / "saves").string() + "' > '" + (dir.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no display could start (neither a display server nor SDL's offscreen driver)";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (dir.Path() / "out.txt");
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no PNG at " << png;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Not blank: many colours, and neither one flat colour nor noise in the corners only.
    std::set<uint32_t> colours;
    double sum = 0.0, sumSq = 0.0;
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = data + i * 3;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
    }
    stbi_image_free(data);
    const double mean = sum / static_cast<double>(n);
    const double deviation = std::sqrt(sumSq / static_cast<double>(n) - mean * mean);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(deviation, 10.0) << "the picture is nearly one colour";
}
