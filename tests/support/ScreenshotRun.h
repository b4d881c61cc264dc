#pragma once
// Runs `crashmoor --screenshot` as a player would from a shell (SDL's offscreen driver when
// there is no display server) and loads the PNG it saved, as RGB rows from the top left.
// A run where no OpenGL ES window can start reports NoDisplay, so the test can skip saying
// why; any other failure says what went wrong and where the game's output is.

#include "support/TempDir.h"

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Crashmoor::Testing {

struct ScreenshotRun {
    enum class Outcome { Taken, NoDisplay, Failed };

    Outcome outcome = Outcome::Failed;
    std::string problem; // when Failed
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // width × height × 3 bytes

    const unsigned char* Pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }

    // `options` follow the file name on the command line (scene, time, seed, size...); the
    // saves and the output go into `dir`.
    static ScreenshotRun Take(const TempDir& dir, const std::string& name, const std::string& options) {
        ScreenshotRun run;
        const std::string png = (dir.Path() / name).string();
        const std::string out = (dir.Path() / (name + ".out.txt")).string();
        const std::string command = std::string("env ASAN_OPTIONS=detect_leaks=0 ") +
                                    (std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ") + "'" CRASHMOOR_BINARY "'" +
                                    " --screenshot '" + png + "' " + options + " --save-dir '" +
                                    (dir.Path() / "saves").string() + "' > '" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status)) {
            run.problem = "the game did not exit (see " + out + ")";
            return run;
        }
        if (WEXITSTATUS(status) == 3) {
            run.outcome = Outcome::NoDisplay;
            return run;
        }
        if (WEXITSTATUS(status) != 0) {
            run.problem = "the game exited with " + std::to_string(WEXITSTATUS(status)) + " (see " + out + ")";
            return run;
        }
        int channels = 0;
        unsigned char* data = stbi_load(png.c_str(), &run.width, &run.height, &channels, 3);
        if (!data) {
            run.problem = "no PNG at " + png;
            return run;
        }
        run.rgb.assign(data, data + static_cast<size_t>(run.width) * run.height * 3);
        stbi_image_free(data);
        run.outcome = Outcome::Taken;
        return run;
    }
};

// The skip message of a run that found no display.
inline constexpr const char* NO_DISPLAY = "no display could start (neither a display server nor SDL's offscreen driver)";

} // namespace Crashmoor::Testing
