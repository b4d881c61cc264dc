// Hit zones of a car body: the boundaries between the zones, and zones that ride with the
// car whichever way it faces.
#include "damage/HitZoneDetector.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Crashmoor::Testing {
namespace {

// A body 2 m wide, 1 m high and 5 m long: half-extents (1, 0.5, 2.5); fenders of 1 m, so the
// front fender starts 1.5 m ahead of the centre and the rear one 1.5 m behind it.
constexpr Vector3 HALF{1.0f, 0.5f, 2.5f};

float Below(float x) { return std::nextafter(x, 0.0f); }

struct ZoneCase {
    const char* name;
    Vector3 point; // relative to the box centre, in the body's frame
    float fwdFender;
    float backFender;
    HitZone zone;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class HitZoneBoundaries : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(HitZoneBoundaries, PointFallsInItsZone) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(HitZoneDetector::ZoneOfLocalPoint(c.point, HALF, c.fwdFender, c.backFender), c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, HitZoneBoundaries,
    ::testing::Values(ZoneCase{"NoseAtExactlyPointNine", {0, 0, 2.25f}, 1, 1, HitZone::Front},
                      ZoneCase{"JustShortOfPointNineIsFender", {0, 0, Below(2.25f)}, 1, 1, HitZone::Fender},
                      ZoneCase{"TailAtExactlyMinusPointNine", {0, 0, -2.25f}, 1, 1, HitZone::Back},
                      ZoneCase{"JustShortOfMinusPointNineIsFender", {0, 0, -Below(2.25f)}, 1, 1, HitZone::Fender},
                      ZoneCase{"FrontFenderEdge", {0.9f, 0, 1.5f}, 1, 1, HitZone::Fender},
                      ZoneCase{"JustBehindFrontFenderIsCenter", {0.9f, 0, Below(1.5f)}, 1, 1, HitZone::Center},
                      ZoneCase{"RearFenderEdge", {-0.9f, 0, -1.5f}, 1, 1, HitZone::Fender},
                      ZoneCase{"JustAheadOfRearFenderIsCenter", {-0.9f, 0, -Below(1.5f)}, 1, 1, HitZone::Center},
                      ZoneCase{"LongerFrontFenderReachesFurther", {1, 0, 0.5f}, 2, 1, HitZone::Fender},
                      ZoneCase{"NoFendersLeaveOnlyCenter", {1, 0, 2.0f}, 0, 0, HitZone::Center},
                      ZoneCase{"Flank", {1, 0, 0}, 1, 1, HitZone::Center},
                      ZoneCase{"RoofAtOneAndAHalfHalfHeights", {0, 0.75f, 0}, 1, 1, HitZone::Roof},
                      ZoneCase{"JustBelowRoofLine", {0, Below(0.75f), 0}, 1, 1, HitZone::Center},
                      ZoneCase{"BottomAtMinusOneAndAHalf", {0, -0.75f, 0}, 1, 1, HitZone::Bottom},
                      ZoneCase{"RoofWinsOverNose", {0, 0.8f, 2.4f}, 1, 1, HitZone::Roof},
                      ZoneCase{"BottomWinsOverTail", {0, -0.8f, -2.4f}, 1, 1, HitZone::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

// The same body standing in the world at any heading, lifted and offset: ahead is the nose,
// behind the tail, beside it the flank, above it the roof.
struct HeadingCase {
    const char* name;
    float yaw;     // degrees about up
    Vector3 local; // the hit point in the car's own frame, from the box centre
    HitZone zone;
};
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class HitZoneHeadings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HitZoneHeadings, ZonesRideWithTheCar) {
    const HeadingCase& c = GetParam();
    PhysicsScene scene;
    GameObject* car = scene.world.CreateObject("Car");
    const Quaternion rotation = AngleAxis(c.yaw, Vec3::Up);
    car->GetTransform().SetPositionAndRotation({10.0f, 0.0f, -3.0f}, rotation);
    GameObject* body = scene.world.CreateObject("Body", car);
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({2.0f, 1.0f, 5.0f});
    box->SetCenter({0.0f, 0.6f, 0.0f});
    const Vector3 centre = Vector3{10.0f, 0.6f, -3.0f};
    const Vector3 world = centre + rotation * c.local;
    EXPECT_EQ(HitZoneDetector::ZoneOfWorldPoint(*box, 1.0f, 1.0f, world), c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, HitZoneHeadings,
    ::testing::Values(HeadingCase{"NorthNose", 0, {0, 0, 2.4f}, HitZone::Front},
                      HeadingCase{"EastNose", 90, {0, 0, 2.4f}, HitZone::Front},
                      HeadingCase{"EastFlank", 90, {1.0f, 0, 0}, HitZone::Center},
                      HeadingCase{"EastOtherFlank", 90, {-1.0f, 0, 0.3f}, HitZone::Center},
                      HeadingCase{"EastTail", 90, {0, 0, -2.4f}, HitZone::Back},
                      HeadingCase{"SouthFlank", 180, {1.0f, 0, -0.5f}, HitZone::Center},
                      HeadingCase{"SouthFrontFender", 180, {1.0f, 0, 1.8f}, HitZone::Fender},
                      HeadingCase{"WestTail", 270, {0.2f, 0, -2.4f}, HitZone::Back},
                      HeadingCase{"SlantedFlank", 37, {1.0f, 0, 0.2f}, HitZone::Center},
                      HeadingCase{"SlantedRoof", 37, {0, 0.9f, 0}, HitZone::Roof},
                      HeadingCase{"SlantedNose", 37, {0.3f, 0, 2.3f}, HitZone::Front}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitZoneBody, ScaledBodyScalesItsZones) {
    PhysicsScene scene;
    GameObject* car = scene.world.CreateObject("Car");
    car->GetTransform().SetLocalScale({1.0f, 1.0f, 2.0f});
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize({2.0f, 1.0f, 2.5f}); // 5 m long once scaled
    EXPECT_EQ(HitZoneDetector::ZoneOfWorldPoint(*box, 1, 1, {0, 0, 2.25f}), HitZone::Front);
    EXPECT_EQ(HitZoneDetector::ZoneOfWorldPoint(*box, 1, 1, {0, 0, 2.0f}), HitZone::Fender);
}

} // namespace
} // namespace Crashmoor::Testing
