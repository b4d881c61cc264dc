// The tutorial's plain rules: which opponent the hit lesson proposes, and when the car is
// ready for the next lesson.
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTargetSearch.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

// Two tables of cases drive two static rules directly, with no world, scene or frames, so each row
// is a complete input and its expected answer. The search rows place opponents around a viewer at
// the origin and name the winner by its screen x. The ground rows start from a state that holds
// and spoil it to show what each condition rejects.
const Vector2 SCREEN{1280.0f, 720.0f};
using Candidate = TutorialTargetSearch::Candidate;

// World and screen positions are set independently, not projected: z is the distance straight
// ahead (negative is behind), while screenX alone moves the opponent off the middle. The default
// screenY of 360 is half the screen height.
Candidate At(float z, float screenX, float screenY = 360.0f, bool dead = false) {
    return Candidate{Vector3(0.0f, 0.0f, z), Vector3(screenX, screenY, z), dead};
}

struct SearchCase {
    // Becomes the test's name suffix, so it must be unique within the suite and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<Candidate> candidates;
    // Empty when nothing may be chosen. Otherwise it identifies the winner, so candidates in one
    // row need different screen x values.
    std::optional<float> chosenScreenX;
};

class TargetSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TargetSearch, PicksTheNearestOpponentInView) {
    const SearchCase& c = GetParam();
    const auto found = TutorialTargetSearch::Find(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), SCREEN, c.candidates, {});
    // Has to be an ASSERT: going on after a mismatch could dereference an empty expected value
    // below.
    ASSERT_EQ(found.has_value(), c.chosenScreenX.has_value());
    if (found) { EXPECT_FLOAT_EQ(found->x, *c.chosenScreenX); }
}

// Distance 15 is still accepted and 15.5 is not. With the middle at x = 640, the opponent at
// distance 5 but 260 pixels off loses to one at distance 10 and 10 pixels off. In the last row 700
// and 580 are both 60 pixels off at distance 6, so list order decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSearch,
    ::testing::Values(SearchCase{"NoneInView", {}, std::nullopt}, SearchCase{"Behind", {At(-5.0f, 640.0f)}, std::nullopt},
                      SearchCase{"TooFar", {At(15.5f, 640.0f)}, std::nullopt},
                      SearchCase{"TooNear", {At(0.5f, 640.0f)}, std::nullopt},
                      SearchCase{"AtTheFarEdge", {At(15.0f, 640.0f)}, 640.0f},
                      SearchCase{"OutsideTheMiddleOfTheScreen", {At(8.0f, 200.0f)}, std::nullopt},
                      SearchCase{"InsideThePadding", {At(8.0f, 260.0f)}, 260.0f},
                      SearchCase{"DeadIsSkipped", {At(5.0f, 640.0f, 360.0f, true)}, std::nullopt},
                      SearchCase{"NearerInBothWins", {At(10.0f, 700.0f), At(5.0f, 650.0f)}, 650.0f},
                      SearchCase{"NearerInTheWorldOnlyLoses", {At(10.0f, 650.0f), At(5.0f, 900.0f)}, 650.0f},
                      SearchCase{"EqualLetsTheLaterWin", {At(6.0f, 700.0f), At(6.0f, 580.0f, 360.0f)}, 580.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct GroundCase {
    const char* name;
    float height;
    bool dead;
    bool liveController;
    float groundPc;
    bool autoAcceleration;
    // Matters only with autoAcceleration on: the first row holds at speed 0 with it off.
    float speedCf;
    bool holds;
};

class GroundTest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundTest, AllWheelsOnTheFloorAndMovingWhenTheLayoutAccelerates) {
    const GroundCase& c = GetParam();
    EXPECT_EQ(TutorialController::GroundTestHolds(c.height, c.dead, c.liveController, c.groundPc, c.autoAcceleration,
                                                  c.speedCf),
              c.holds);
}

// The limits are strict where the rows touch them: height 1.0 already fails, and speed 0.2 fails
// while 0.21 passes. A ground share of 0.75 is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, GroundTest,
                         ::testing::Values(GroundCase{"OnTheFloor", 0.4f, false, true, 1.0f, false, 0.0f, true},
                                           GroundCase{"OneUnitUp", 1.0f, false, true, 1.0f, false, 0.0f, false},
                                           GroundCase{"AWheelOff", 0.4f, false, true, 0.75f, false, 0.0f, false},
                                           GroundCase{"Dead", 0.4f, true, true, 1.0f, false, 0.0f, false},
                                           GroundCase{"NoController", 0.4f, false, false, 1.0f, false, 0.0f, false},
                                           GroundCase{"AutoAndSlow", 0.4f, false, true, 1.0f, true, 0.2f, false},
                                           GroundCase{"AutoAndMoving", 0.4f, false, true, 1.0f, true, 0.21f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
