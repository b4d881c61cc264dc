// The fixed on-screen stick: values from a drag, the dead zone, the length limit, snapping
// and dropping the drag when switched off.
#include "platform/core/Engine.h"
#include "platform/ui/VirtualJoystick.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

// Turns a finger position into stick values and checks that they fall back to zero once the drag
// is over. StickValues runs each StickCase row: it sets up a stick, starts a drag at the centre
// plus the row's offset and compares the getters with the expected vector. The second test takes
// one stick through a fixed order of states, where later steps rely on earlier ones.
struct StickCase {
    const char* name;
    Vector2 drag; // pixels from the centre (radius 100)
    float deadZone;
    bool snapX, snapY;
    Vector2 value;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StickCase.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickValues : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickValues, FromADrag) {
    const StickCase& c = GetParam();
    World world;
    auto* stick = world.CreateObject("Stick")->AddComponent<VirtualJoystick>();
    stick->SetCenter({200.0f, 300.0f});
    stick->SetRadius(100.0f);
    stick->SetDeadZone(c.deadZone);
    stick->SetSnap(c.snapX, c.snapY);
    stick->BeginDrag(stick->Center() + c.drag);
    EXPECT_NEAR(stick->Horizontal(), c.value.x, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), c.value.y, 1e-6f);
    EXPECT_NEAR(stick->Direction().x, c.value.x, 1e-6f);
    EXPECT_NEAR(stick->Direction().y, c.value.y, 1e-6f);
    // The length limit applies to RawInput even when the axes snap: the value (1, -1) is longer
    // than 1, but the raw input behind it is not.
    EXPECT_LE(glm::length(stick->RawInput()), 1.0f + 1e-6f);
}

// Offsets are divided by the radius: (300, 400) gives (3, 4), whose length 5 is cut to 1, hence
// (0.6, 0.8). The offset (8, 5) has a length of about 0.094, under the dead zone of 0.1. Beyond
// the zone nothing is rescaled, so 0.11 stays 0.11.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickValues,
    ::testing::Values(StickCase{"HalfRight", {50, 0}, 0.0f, false, false, {0.5f, 0.0f}},
                      StickCase{"DownIsNegative", {0, -75}, 0.0f, false, false, {0.0f, -0.75f}},
                      StickCase{"BeyondTheRimIsLengthOne", {300, 400}, 0.0f, false, false, {0.6f, 0.8f}},
                      StickCase{"InsideTheDeadZoneIsCentred", {8, 5}, 0.1f, false, false, {0.0f, 0.0f}},
                      StickCase{"JustOutsideTheDeadZonePasses", {11, 0}, 0.1f, false, false, {0.11f, 0.0f}},
                      StickCase{"SnappedAxesAreWhole", {40, -30}, 0.0f, true, true, {1.0f, -1.0f}},
                      StickCase{"SnappedAxisNearTheOtherAxisIsZero", {10, 60}, 0.0f, true, true, {0.0f, 1.0f}},
                      StickCase{"OnlyTheSnappedAxisSnaps", {10, 60}, 0.0f, true, false, {0.0f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualJoystickTest, LiftingOrSwitchingOffCentresIt) {
    World world;
    GameObject* object = world.CreateObject("Stick");
    auto* stick = object->AddComponent<VirtualJoystick>();
    stick->Drag({50, 50}); // no finger down yet
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    stick->BeginDrag({50, 50});
    EXPECT_GT(glm::length(stick->Direction()), 0.0f);
    EXPECT_EQ(stick->HandleOffset(), stick->RawInput() * stick->Radius());
    stick->EndDrag();
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    stick->BeginDrag({50, 50});
    // No EndDrag follows, so switching the object off has to end the drag by itself.
    object->SetActive(false);
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    stick->BeginDrag({50, 50}); // a hidden stick takes no finger
    EXPECT_FALSE(stick->IsDragging());
}

} // namespace
