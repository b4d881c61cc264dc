#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"

#include <cstdio>

int main() {
    Crashmoor::World world;
    Crashmoor::FrameLoopOptions options;
    options.frames = 10;
    Crashmoor::RunFrames(world, options);
    std::puts("ok");
    return 0;
}
