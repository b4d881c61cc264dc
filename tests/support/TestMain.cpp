#include "platform/core/Log.h"
#include "session/GameManager.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on what the game logs through LogCapture; keep the rest quiet.
    Crashmoor::Log::SetEchoLevel(Crashmoor::LogLevel::Error);
    // Fights in tests test other rules: the tutorial's own tests turn it on.
    Crashmoor::GameManager::TEST_SetTutorialAllowed(false);
    Crashmoor::GameManager::TEST_SetStartCountdownAllowed(false);
    return RUN_ALL_TESTS();
}
