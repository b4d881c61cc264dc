#pragma once
// How a spatial sound fades with distance from the listener (see SpatialGain).

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class AudioRolloffMode : uint8_t {
    Logarithmic = 0, // minDistance / distance: loud close by, a long quiet tail; constant past the maximum
    Linear = 1,      // from full at minDistance to silent at maxDistance
};

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::pair<AudioRolloffMode, std::string_view> entries[] = {
        {AudioRolloffMode::Logarithmic, "Logarithmic"}, {AudioRolloffMode::Linear, "Linear"}};
};

// The gain (0 .. 1) of a spatial sound at `distance` metres.
float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

} // namespace Crashmoor
