/*
 * Steps a world until the frame count is reached or keepRunning, asked before each frame, returns
 * false.
 */
#include "platform/core/FrameLoop.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <chrono>
#include <thread>

namespace Crashmoor {

uint64_t RunFrames(World& world, const FrameLoopOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    uint64_t count = 0;
    auto last = SteadyClock::now();
    while (options.frames == 0 || count < options.frames) {
        if (options.keepRunning && !options.keepRunning()) break;
        double dt = options.frameTime;
        if (options.realTime) {
            const int fps = Time::TargetFrameRate();
            if (fps > 0) {
                // Counts from the previous frame's measured time, not from a fixed schedule: at 50
                // fps a frame that ran 5 ms late moves the next target 5 ms later too, with no
                // catching up.
                const auto next = last + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
            const auto now = SteadyClock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world.RunFrame(dt);
        ++count;
    }
    return count;
}

} // namespace Crashmoor
