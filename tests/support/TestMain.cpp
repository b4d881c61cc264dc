#include "platform/app/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on what the game logs through LogCapture; keep the rest quiet.
    Crashmoor::Log::SetEchoLevel(Crashmoor::LogLevel::Error);
    return RUN_ALL_TESTS();
}
