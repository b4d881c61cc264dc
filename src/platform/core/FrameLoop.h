#pragma once
// Runs a world's frames: headless with a fixed frame time, or paced in real time.

#include <cstdint>
#include <functional>

namespace Crashmoor {

class World;

struct FrameLoopOptions {
    // 0 runs until `keepRunning` says stop.
    uint64_t frames = 0;
    // Headless frame time in seconds; every frame advances exactly this much.
    double frameTime = 1.0 / 60.0;
    // When true, frames are measured on the steady clock and paced to the target frame rate.
    bool realTime = false;
    std::function<bool()> keepRunning;
};

// Returns the number of frames run.
uint64_t RunFrames(World& world, const FrameLoopOptions& options);

} // namespace Crashmoor
