/*
 * Draws numbers, ranges and points from a single Pcg32 kept inside Engine(). Points are built from
 * Signed(), which rescales Value() to [-1, 1], while integer ranges take a bounded draw straight
 * from the generator. All of them advance the same sequence, so adding or dropping one draw shifts
 * the results after it.
 */
#include "platform/app/Random.h"

#include <algorithm>
#include <random>

namespace Crashmoor {
namespace {

Pcg32& Engine() {
    // Unseeded games still differ from launch to launch.
    static Pcg32 engine = [] {
        std::random_device device;
        const uint64_t seed = (static_cast<uint64_t>(device()) << 32) | device();
        return Pcg32::FromSeed(seed);
    }();
    return engine;
}

float Signed() { return Random::Value() * 2.0f - 1.0f; }

} // namespace

void Random::InitState(uint64_t seed) { Engine() = Pcg32::FromSeed(seed); }
Pcg32 Random::State() { return Engine(); }
void Random::SetState(const Pcg32& state) { Engine() = state; }

float Random::Value() { return Engine().NextFloatInclusive(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before any draw, so an empty range leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits avoids overflow: -2000000000 to 2000000000 spans 4000000000, which
    // fits uint32_t but not int.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Engine().NextBounded(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may step one ulp past an end; the range promises both ends hold.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (x * x + y * y + z * z <= 1.0f) return Vector3(x, y, z);
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Compares the squared length, so points within 0.0001 of the centre are redrawn and the
        // division never meets zero.
        if (len2 > 1e-8f) return p / std::sqrt(len2);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        if (x * x + y * y <= 1.0f) return Vector2(x, y);
    }
}

} // namespace Crashmoor
