/*
 * Pins down the random generators: exact sequences for given seeds, saving and resuming of state,
 * the edges of each range, and the evenness of the results. Pcg32 gives the raw 32-bit draws;
 * SeededRandom is an object with its own position, while Random keeps one position for the whole
 * process. Tests of Random therefore begin with InitState, and the order of draws within a test
 * matters, since each one moves the generator on. A change that alters an expected number also
 * alters what existing seeds produce.
 */
#include "platform/app/Pcg32.h"
#include "platform/app/Random.h"
#include "platform/app/SeededRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace Crashmoor {
namespace {

// Expected draws below were computed by a separate Python model of the algorithm written
// in Pcg32.h; the first two tables are the algorithms' own published values.

TEST(AppRandomTest, Pcg32MatchesTheReferenceDemo) {
    // These two arguments, the state and the stream, go in directly, unlike FromSeed, which first
    // spreads a single seed.
    Pcg32 rng(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(rng.NextUInt32(), expected);
}

TEST(AppRandomTest, SplitMix64MatchesItsPublishedVector) {
    SplitMix64 mix(1234567);
    for (uint64_t expected : {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                              4593380528125082431ull, 16408922859458223821ull})
        EXPECT_EQ(mix.Next(), expected);
}

TEST(AppRandomTest, GameSeedsGoThroughSplitMix) {
    struct Case {
        uint64_t seed;
        std::array<uint32_t, 4> draws;
    };
    const Case cases[] = {
        {0, {0x90644221u, 0x4618e85fu, 0x8f5bd9cdu, 0xaf2c0306u}},
        {2024, {0x682db4aau, 0xe2d59462u, 0x67c22012u, 0x04bddf13u}},
    };
    for (const Case& c : cases) {
        // Neighbouring or tiny seeds, even 0, still have to give well-mixed first draws, which is
        // why the seed is stirred before it sets up the generator.
        Pcg32 rng = Pcg32::FromSeed(c.seed);
        for (uint32_t expected : c.draws) EXPECT_EQ(rng.NextUInt32(), expected) << "seed " << c.seed;
    }
}

TEST(AppRandomTest, SeededRandomDrawsAreFixedForASeed) {
    SeededRandom rng(12345);
    for (int32_t expected : {912718664, 916452302, 496665630}) EXPECT_EQ(rng.Next(), expected);
    // These values continue from the three draws above; adding or removing a draw earlier in the
    // test would shift the numbers that follow.
    for (int32_t expected : {4, 7, 9, 3, 2}) EXPECT_EQ(rng.Next(10), expected);
    for (int32_t expected : {3, 0, -4, -5, -4}) EXPECT_EQ(rng.Next(-5, 5), expected);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.6311445052284056);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.41122941343479125);

    SeededRandom negative(-1); // the seed's bits, as an unsigned 2^64 - 1
    for (int32_t expected : {654049019, 976465303, 1367052311}) EXPECT_EQ(negative.Next(), expected);
}

TEST(AppRandomTest, BoundedDrawsRejectTheBiasedZone) {
    // A span of 2^31 + 2 rejects almost half of the raw draws (three times in these eight).
    SeededRandom rng(5);
    // One span of 2^31 + 2 fits into the 2^32 raw values and leaves 2^31 - 2 over. Folding those
    // back would make some results twice as likely, so they are drawn again, and these eight
    // results use eleven raw draws.
    for (int32_t expected : {-412333343, -877707918, 1035449897, 622528488, -231535363, 115798142, -245656367, 450691157})
        EXPECT_EQ(rng.Next(-1073741825, 1073741825), expected);
}

TEST(AppRandomTest, GlobalRandomDrawsAreFixedForASeed) {
    Random::InitState(7);
    // Top 24 bits 5446926, 5721953, 1741684, each over 2^24 - 1.
    EXPECT_EQ(Random::Value(), 5446926.0f / 16777215.0f);
    EXPECT_EQ(Random::Value(), 0.3410550057888031f);
    EXPECT_EQ(Random::Value(), 0.10381246358156204f);
    for (int expected : {70, 61, 0, 61, 59}) EXPECT_EQ(Random::Range(0, 100), expected);
    // This span is 2^32 - 1, more than a signed int can hold, so subtracting the ends as ints
    // would overflow.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), 2008207703);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), -1272652873);
}

TEST(AppRandomTest, SameSeedSameSequenceAndStateResumes) {
    Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Value());
    Random::InitState(99);
    // The state is taken before the first draw, so restoring it after fifty draws must bring back
    // first[0], not the fifty-first value.
    const Pcg32 saved = Random::State();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Value(), first[i]);
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), first[0]);

    SeededRandom a(3);
    a.Next();
    SeededRandom copy = a; // continues from the same position, independently
    const int32_t second = a.Next();
    EXPECT_EQ(copy.Next(), second);
    SeededRandom again(3);
    again.Next();
    EXPECT_EQ(again.Next(), second);
    // Seeds next to each other must not start with the same draw.
    EXPECT_NE(SeededRandom(4).Next(), SeededRandom(3).Next());
}

TEST(AppRandomTest, EmptyRangesReturnTheirLowerEnd) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed integer range does not swap its ends: the first argument comes back, here 5 and
    // not -3.
    EXPECT_EQ(Random::Range(5, -3), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    SeededRandom rng(1);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(-7), 0);
    EXPECT_EQ(rng.Next(9, 9), 9);
    EXPECT_EQ(rng.Next(9, 2), 9);
    // The upper end is excluded for integers, so a range of width one has a single possible
    // result.
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(rng.Next(-4, -3), -4);
}

TEST(AppRandomTest, EveryRangeStaysInsideItsBounds) {
    Random::InitState(11);
    SeededRandom rng(11);
    bool sawZero = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int r = Random::Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        // Reaching both -3 and 3 shows that no end value is lost. With seven equally likely
        // results, missing one in 20000 draws is practically impossible, and the fixed seed makes
        // the outcome repeatable.
        sawZero |= r == -3;
        sawMax |= r == 3;
        const float f = Random::Range(-2.0f, 0.1f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 0.1f);
        // Reversed float ends are allowed and the result lies between them, whereas the integer
        // version returns its first argument.
        const float backwards = Random::Range(1.0f, -1.0f);
        ASSERT_GE(backwards, -1.0f);
        ASSERT_LE(backwards, 1.0f);
        const int32_t n = rng.Next();
        ASSERT_GE(n, 0);
        // INT32_MAX itself is excluded, so callers can rely on a half-open range here too.
        ASSERT_LT(n, INT32_MAX);
        const int32_t m = rng.Next(INT_MIN, INT_MAX);
        ASSERT_LT(m, INT_MAX);
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawZero && sawMax);
}

// Chi-square over `bins` equally likely outcomes; a fair generator stays far below `bound`.
template <class Draw>
double ChiSquare(int bins, int draws, Draw draw) {
    std::vector<int> counts(bins, 0);
    // The result of draw is used directly as an index, so it must lie between 0 and bins - 1.
    for (int i = 0; i < draws; ++i) ++counts[draw()];
    const double expected = static_cast<double>(draws) / bins;
    double chi = 0.0;
    // Each bin adds its squared error over the expected count. With 100000 draws in 10 bins 10000
    // are expected, so a bin holding 10100 adds 100 * 100 / 10000 = 1.
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

TEST(AppRandomTest, DrawsAreUniform) {
    Random::InitState(2026);
    SeededRandom rng(2026);
    // The 0.1 % critical values are 27.9 (9 degrees of freedom), 18.5 (6) and 43.8 (19).
    EXPECT_LT(ChiSquare(10, 100000, [] { return Random::Range(0, 10); }), 40.0);
    EXPECT_LT(ChiSquare(7, 70000, [&] { return rng.Next(7); }), 30.0);
    // Value can return exactly 1.0, which would give bin 20 of a vector that ends at 19, hence the
    // min. NextDouble stays below 1 and needs no such cap.
    EXPECT_LT(ChiSquare(20, 100000, [] { return std::min(19, static_cast<int>(Random::Value() * 20.0f)); }), 60.0);
    EXPECT_LT(ChiSquare(20, 100000, [&] { return static_cast<int>(rng.NextDouble() * 20.0); }), 60.0);
}

TEST(AppRandomTest, PointsFillTheBallTheDiscAndTheSphere) {
    Random::InitState(8);
    const int draws = 40000;
    int innerBall = 0, innerDisc = 0;
    Vector3 sphereMean(0.0f);
    for (int i = 0; i < draws; ++i) {
        const Vector3 b = Random::InsideUnitSphere();
        // The small margin allows for float rounding of points that lie right on the surface.
        ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
        innerBall += glm::length(b) < 0.5f;
        const Vector2 d = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(d), 1.0f + 1e-6f);
        innerDisc += glm::length(d) < 0.5f;
        const Vector3 s = Random::OnUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
        sphereMean += s;
    }
    // Uniform in volume: an eighth of the ball's points, a quarter of the disc's, lie within half the radius.
    EXPECT_NEAR(innerBall / double(draws), 0.125, 0.01);
    // Picking the radius evenly between 0 and 1 would put about half of the points inside 0.5 in
    // both shapes, far outside these tolerances.
    EXPECT_NEAR(innerDisc / double(draws), 0.25, 0.015);
    // Even directions cancel out: the mean of 40000 unit vectors has a typical length of 1 /
    // sqrt(40000) = 0.005, so 0.02 leaves room for chance but catches a lean to one side.
    EXPECT_LT(glm::length(sphereMean / float(draws)), 0.02f);
}

} // namespace
} // namespace Crashmoor
