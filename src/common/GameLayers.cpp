/*
 * Binds the four layer numbers to their names, both taken from GameConstants, so code using
 * numbers and content using names mean the same layers.
 */
#include "common/GameLayers.h"

#include "common/GameConstants.h"
#include "platform/core/Layers.h"

namespace Crashmoor {

void RegisterGameLayers() {
    Layers::Define(GameConstants::CAR_LAYER, GameConstants::CAR_LAYER_NAME);
    Layers::Define(GameConstants::TERRAIN_LAYER, GameConstants::TERRAIN_LAYER_NAME);
    Layers::Define(GameConstants::CAR_PART_LAYER, GameConstants::CAR_PART_LAYER_NAME);
    Layers::Define(GameConstants::TRIGGER_LAYER, GameConstants::TRIGGER_LAYER_NAME);
}

} // namespace Crashmoor
