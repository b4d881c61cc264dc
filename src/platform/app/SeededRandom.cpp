#include "platform/app/SeededRandom.h"

#include <limits>

namespace Crashmoor {

int32_t SeededRandom::Next() {
    return static_cast<int32_t>(_engine.NextBounded(static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

int32_t SeededRandom::Next(int32_t maxExclusive) {
    return Next(0, maxExclusive);
}

int32_t SeededRandom::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two int32 fits a uint32 (at most 2^32 - 1) but not an int32.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(_engine.NextBounded(span)));
}

} // namespace Crashmoor
