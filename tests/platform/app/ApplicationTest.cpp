/*
 * Checks the process-wide switches of Application: the quit request and its event, the signal
 * handlers, the target frame rate, multi-touch and the playing flag. Quitting has two steps: Quit
 * or a signal sets a flag, and NotifyQuitting later raises the event for subscribers. These values
 * are static and outlive a single test, so each test puts back what it changed and the fixture
 * clears the quit state after it.
 */
#include "platform/app/Application.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <csignal>

namespace Crashmoor {
namespace {

class AppApplicationTest : public ::testing::Test {
protected:
    // Runs even when an assertion fails halfway, so a leftover quit request cannot upset the next
    // test.
    void TearDown() override { Application::ResetQuit(); }
};

TEST_F(AppApplicationTest, QuittingIsRaisedExactlyOnce) {
    int raised = 0;
    Subscription token = Application::Quitting().Subscribe([&] { ++raised; });
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(raised, 0) << "asking to quit is not yet quitting";

    Application::NotifyQuitting();
    // The second call must be swallowed: the count stays at 1 until ResetQuit arms the event
    // again, and the next notification makes it 2.
    Application::NotifyQuitting();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Application::HasNotifiedQuitting());

    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
    Application::NotifyQuitting();
    EXPECT_EQ(raised, 2);
}

TEST_F(AppApplicationTest, SignalsRequestAQuitInsteadOfKilling) {
    Application::InstallSignalHandlers();
    // std::raise returns after the handler has run, so the flag can be read on the next line
    // without waiting.
    std::raise(SIGTERM);
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
    std::raise(SIGINT);
    EXPECT_TRUE(Application::QuitRequested());
    Application::RestoreSignalHandlers();
    Application::ResetQuit();

    // With the old handlers back, a signal no longer reaches the game's flag.
    auto previous = std::signal(SIGTERM, [](int) {});
    // The empty handler stands in for the default action of SIGTERM, which would end the test
    // process.
    std::raise(SIGTERM);
    std::signal(SIGTERM, previous);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(AppApplicationTest, SettingsReadBackAndFrameRateOutlivesWorlds) {
    Application::SetTargetFrameRate(30); // before any world exists, as at start-up
    {
        World world;
        EXPECT_EQ(Application::TargetFrameRate(), 30);
        EXPECT_EQ(Time::TargetFrameRate(), 30);
    }
    Application::SetTargetFrameRate(-1);

    EXPECT_TRUE(Application::MultiTouchEnabled());
    Application::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Application::MultiTouchEnabled());
    Application::SetMultiTouchEnabled(true);

    EXPECT_FALSE(Application::IsPlaying());
    Application::SetPlaying(true);
    EXPECT_TRUE(Application::IsPlaying());
    Application::SetPlaying(false);
}

} // namespace
} // namespace Crashmoor
