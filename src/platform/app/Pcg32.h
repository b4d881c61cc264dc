#pragma once
// Pcg32: the generator under every random draw of the game, chosen so that the same seed
// draws the same numbers on every launch, compiler and platform (a replayed fight is the
// same fight). Everything here is integer arithmetic on fixed-width types, except the final
// int-to-float conversions, which IEEE 754 makes exact or correctly rounded everywhere.
//
// The algorithm, in full:
//  - PCG32 (M. E. O'Neill's "XSH RR" permuted congruential generator): a 64-bit state
//    advanced as state = state * 6364136223846793005 + inc (inc odd, the stream); each step
//    outputs rotr32(uint32(((old >> 18) ^ old) >> 27), old >> 59) of the previous state.
//    Seeding (initstate, initseq) is the reference one: state = 0, inc = initseq * 2 + 1,
//    step, state += initstate, step. Pcg32(42, 54) draws 0xa15c02b7, 0x7b47f409, ... like
//    the reference demo.
//  - A game seed (any 64-bit number, small ones included) is spread by SplitMix64 (state +=
//    0x9e3779b97f4a7c15, then the two xor-shift-multiply rounds): the first output is the
//    initstate, the second the initseq. See FromSeed.
//  - Bounded integers in [0, n) by Lemire's multiply-and-reject: m = x * n (64-bit); if the
//    low 32 bits are below 2^32 mod n the draw is rejected. Exactly uniform, integer-only.
//  - Floats in [0, 1] (both ends reachable): the top 24 bits k, as k / (2^24 - 1).
//  - Doubles in [0, 1): 53 bits (the top 27 of one draw, then the top 26 of the next),
//    as k * 2^-53.
// Copying a generator copies its position in the sequence.

#include <cstdint>

namespace Crashmoor {

class SplitMix64 {
public:
    explicit constexpr SplitMix64(uint64_t seed) : _state(seed) {}
    constexpr uint64_t Next() {
        uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    uint64_t _state;
};

class Pcg32 {
public:
    constexpr Pcg32() : Pcg32(0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL) {}
    constexpr Pcg32(uint64_t initState, uint64_t initSequence) : _state(0), _inc((initSequence << 1u) | 1u) {
        NextUInt32();
        _state += initState;
        NextUInt32();
    }
    // The game's way in: any seed, spread through SplitMix64.
    static constexpr Pcg32 FromSeed(uint64_t seed) {
        SplitMix64 mix(seed);
        const uint64_t initState = mix.Next();
        const uint64_t initSequence = mix.Next();
        return Pcg32(initState, initSequence);
    }

    constexpr uint32_t NextUInt32() {
        const uint64_t old = _state;
        _state = old * 6364136223846793005ULL + _inc;
        const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound); 0 when bound is 0.
    constexpr uint32_t NextBounded(uint32_t bound) {
        if (bound == 0) return 0;
        uint64_t m = static_cast<uint64_t>(NextUInt32()) * bound;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < bound) {
            const uint32_t threshold = static_cast<uint32_t>(0u - bound) % bound; // 2^32 mod bound
            while (low < threshold) {
                m = static_cast<uint64_t>(NextUInt32()) * bound;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }

    // Uniform in [0, 1], both ends included.
    float NextFloatInclusive() {
        return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
    }

    // Uniform in [0, 1).
    double NextDouble() {
        const uint64_t high = NextUInt32() >> 5; // 27 bits
        const uint64_t low = NextUInt32() >> 6;  // 26 bits
        return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
    }

    constexpr bool operator==(const Pcg32&) const = default;

private:
    uint64_t _state;
    uint64_t _inc;
};

} // namespace Crashmoor
