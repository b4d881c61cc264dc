// The game's layers keep the numbers its content and collision masks were made with.
#include "common/GameConstants.h"
#include "launcher/GameTypes.h"
#include "platform/core/Layers.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

TEST(GameLayers, TheGameRegistrationNamesItsLayers) {
    RegisterGameTypes();
    RegisterGameTypes(); // idempotent: a second start-up changes nothing
    EXPECT_EQ(Layers::NameToLayer("Car"), 8);
    EXPECT_EQ(Layers::NameToLayer("Terrain"), 9);
    EXPECT_EQ(Layers::NameToLayer("CarPart"), 10);
    EXPECT_EQ(Layers::NameToLayer("Trigger"), 11);
    EXPECT_EQ(Layers::NameToLayer(GameConstants::CAR_LAYER_NAME), GameConstants::CAR_LAYER);
    EXPECT_EQ(Layers::NameToLayer(GameConstants::TERRAIN_LAYER_NAME), GameConstants::TERRAIN_LAYER);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0) << "the engine's layers stay";
}

} // namespace
