/*
 * A new world runs one frame and counts it.
 */
#include "platform/core/Engine.h"
#include <gtest/gtest.h>
TEST(Smoke, WorldRuns) { Crashmoor::World w; w.RunFrame(0.016); EXPECT_EQ(Crashmoor::Time::FrameCount(), 1u); }
