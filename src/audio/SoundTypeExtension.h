#pragma once
// How a placed effect of each SoundType fades with distance: hits and explosions linearly
// (they vanish at the source's maximum distance), everything else logarithmically.

#include "audio/SoundType.h"
#include "platform/audio/AudioRolloffMode.h"

namespace Crashmoor::SoundTypeExtension {

inline AudioRolloffMode DefineRollofMode(SoundType type) {
    switch (type) {
    case SoundType::CarHitLight:
    case SoundType::CarHitMedium:
    case SoundType::CarHitHeavy:
    case SoundType::CarExplosion:
        return AudioRolloffMode::Linear;
    default:
        return AudioRolloffMode::Logarithmic;
    }
}

} // namespace Crashmoor::SoundTypeExtension
