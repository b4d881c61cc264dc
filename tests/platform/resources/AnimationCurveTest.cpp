// Authored curves: linear between keys, flat outside them.
#include "platform/resources/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

// A key's x is its time and its y the value there. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct CurveCase {
    const char* name;
    std::vector<Vector2> keys;
    float time;
    float value;
};
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, Evaluate) {
    const CurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(AnimationCurve(c.keys).Evaluate(c.time), c.value);
}

// Time 0.25 is halfway between the first two keys: 0.2 + 0.5 * (1.0 - 0.2) = 0.6. Time 0.75 is
// halfway down from 1.0 to 0.0, which gives 0.5.
const std::vector<Vector2> RISE_AND_FALL{{0.0f, 0.2f}, {0.5f, 1.0f}, {1.0f, 0.0f}};

// In the step case two keys share time 0.5, and 0.75 must be measured from the second of them:
// from (0.5, 1) to (1, 1) gives 1, where starting at (0.5, 0) would give 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, CurveValues,
                         ::testing::Values(CurveCase{"NoKeysIsZero", {}, 0.5f, 0.0f},
                                           CurveCase{"OneKeyIsFlat", {{0.3f, 2.0f}}, 0.9f, 2.0f},
                                           CurveCase{"BeforeTheFirstKey", RISE_AND_FALL, -1.0f, 0.2f},
                                           CurveCase{"AtAKey", RISE_AND_FALL, 0.5f, 1.0f},
                                           CurveCase{"BetweenKeys", RISE_AND_FALL, 0.25f, 0.6f},
                                           CurveCase{"OnTheFallingSide", RISE_AND_FALL, 0.75f, 0.5f},
                                           CurveCase{"AfterTheLastKey", RISE_AND_FALL, 2.0f, 0.0f},
                                           CurveCase{"AStepBetweenKeysAtOneTime", {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}, 0.75f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
