#pragma once
// SoundRandom: the draws of the sound service (which hit variant, which fight track). They
// have their own generator, so that switching sound off, or a track ending a frame earlier,
// never changes what happens in a fight that uses the game's Random.

#include <cstdint>

namespace Crashmoor {

class SoundRandom {
public:
    // Uniform in [0, count); 0 when count <= 1.
    static int Next(int count);
    static void Reseed(uint64_t seed);
};

} // namespace Crashmoor
