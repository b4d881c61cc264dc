#pragma once
// SeededRandom: a value-type generator for game rules that need their own repeatable
// sequence (a bot's choices, a league's draw), independent of the global Random.
//
// Same seed, same draws, everywhere: it is a Pcg32 seeded through SplitMix64 (see Pcg32.h
// for the whole algorithm). Ranges never throw: an empty range returns its lower end.
// Copies continue independently from the same position.

#include "platform/app/Pcg32.h"

#include <cstdint>

namespace Crashmoor {

class SeededRandom {
public:
    explicit SeededRandom(int64_t seed) : _engine(Pcg32::FromSeed(static_cast<uint64_t>(seed))) {}

    // Uniform in [0, 2147483647): non-negative, never INT32_MAX itself.
    int32_t Next();
    // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
    int32_t Next(int32_t maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [0, 1).
    double NextDouble() { return _engine.NextDouble(); }

    bool operator==(const SeededRandom&) const = default;

private:
    Pcg32 _engine;
};

} // namespace Crashmoor
