/*
 * Turns a distance into a gain by one of two fade curves.
 */
#include "platform/audio/AudioRolloffMode.h"

#include <algorithm>

namespace Crashmoor {

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 0.01f);
    maxDistance = std::max(maxDistance, minDistance);
    const float d = std::clamp(distance, minDistance, maxDistance);
    if (mode == AudioRolloffMode::Linear) {
        if (maxDistance <= minDistance) return distance <= minDistance ? 1.0f : 0.0f;
        return 1.0f - (d - minDistance) / (maxDistance - minDistance);
    }
    // From 1 m to 30 m, a distance of 4 gives 0.25 and 60 stays at 1/30.
    return minDistance / d;
}

} // namespace Crashmoor
