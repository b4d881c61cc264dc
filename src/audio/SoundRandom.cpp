#include "audio/SoundRandom.h"

#include "platform/app/SeededRandom.h"

namespace Crashmoor {

namespace {
SeededRandom& Generator() {
    static SeededRandom generator(0x50554E44); // any fixed seed: only variety matters here
    return generator;
}
} // namespace

int SoundRandom::Next(int count) { return count <= 1 ? 0 : Generator().Next(count); }

void SoundRandom::Reseed(uint64_t seed) { Generator() = SeededRandom(static_cast<int64_t>(seed)); }

} // namespace Crashmoor
