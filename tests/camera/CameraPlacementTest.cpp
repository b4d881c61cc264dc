// The follow camera against the arena: a small walled floor with a solid block, a slab that is
// only drawn and a pole. Unblocked, the camera stands where the rig wants it; a wall behind
// the car pulls it in at once and it eases back out; it never stands over or outside the
// walls, nor inside the car; a pole never moves it but is hidden while in the way; and the
// sight test sees what hides the car.
#include "camera/CameraOccluders.h"
#include "camera/CameraPlacement.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

constexpr float DT = 1.0f / 60.0f;

class CameraPlacementTest : public ::testing::Test {
protected:
    CameraPlacementTest() {
        level = world.CreateObject("Map_Test");
        Piece("Floor", level, {42, 2, 42}, {0, -1, 0});
        GameObject* walls = world.CreateObject("Walls", level);
        Piece("North", walls, {42, 3, 1.5f}, {0, 1.5f, 20.75f});
        Piece("South", walls, {42, 3, 1.5f}, {0, 1.5f, -20.75f});
        Piece("East", walls, {1.5f, 3, 40}, {20.75f, 1.5f, 0});
        Piece("West", walls, {1.5f, 3, 40}, {-20.75f, 1.5f, 0});
        GameObject* decoration = world.CreateObject("Decoration", level);
        Piece("Block", decoration, {6, 4, 2}, {0, 2, -8});
        Piece("Slab", decoration, {40, 0.4f, 3}, {0, 5, 18});
        pole = Piece("Pole", decoration, {1.2f, 14, 1.2f}, {10, 7, 0});
        Piece("Line", decoration, {0.1f, 0.01f, 5}, {3, 0.005f, 3});
        Piece("Ramp", decoration, {5, 1.2f, 6}, {-10, 0.6f, -10}, MeshKind::Ramp); // rising towards +z
        world.CreateObject("Centre", level);
        occluders.Build(*level);
    }
    MeshRenderer* Piece(const char* name, GameObject* parent, Vector3 size, Vector3 at, MeshKind kind = MeshKind::Box) {
        GameObject* o = world.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(at);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->SetShape(MeshShape{kind, size});
        return r;
    }
    // The rig's wanted place for a car at `car` facing +z: 15.5 behind, 6.5 up, the focus 1 up.
    static Vector3 Focus(Vector3 car) { return car + Vector3(0, 1, 0); }
    static Vector3 Wanted(Vector3 car) { return car + Vector3(0, 6.5f, -15.5f); }

    World world;
    GameObject* level = nullptr;
    MeshRenderer* pole = nullptr;
    CameraOccluders occluders;
    CameraPlacement placement;
};

} // namespace

TEST_F(CameraPlacementTest, TheLevelIsSortedIntoWallsSolidPiecesAndThinProps) {
    EXPECT_EQ(occluders.WallCount(), 4u);
    EXPECT_EQ(occluders.SolidCount(), 4u) << "the floor, the block, the slab and the ramp; the painted line hides nothing";
    EXPECT_EQ(occluders.ThinCount(), 1u) << "the pole";
}

TEST_F(CameraPlacementTest, WithNothingInTheWayTheCameraStandsWhereTheRigWantsIt) {
    const Vector3 car(0, 0.45f, 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(placement.Place(occluders, Focus(car), Wanted(car), nullptr, DT), Wanted(car));
    EXPECT_TRUE(occluders.InsideArena(Wanted(car)));
}

TEST_F(CameraPlacementTest, AWallBehindPullsItInAtOnceAndItEasesBackOut) {
    // Backed up to the south wall: the wanted place is far outside it.
    const Vector3 nearWall(0, 0.45f, -17);
    const Vector3 place = placement.Place(occluders, Focus(nearWall), Wanted(nearWall), nullptr, DT);
    EXPECT_TRUE(occluders.InsideArena(place)) << "never over or outside the walls";
    EXPECT_GT(place.z, -20.0f + CameraPlacement::RADIUS - 1e-3f) << "short of the wall's face";
    EXPECT_GE(glm::distance(place, Focus(nearWall)), CameraPlacement::MIN_ROOM - 1e-3f) << "it rose over the car instead of closing in";
    EXPECT_GT(place.y, Focus(nearWall).y + 3.0f);
    EXPECT_FALSE(occluders.LineBlocked(place, Focus(nearWall)));

    // Driving off into the open: back out, not in one jump.
    const Vector3 open(0, 0.45f, 12);
    const Vector3 first = placement.Place(occluders, Focus(open), Wanted(open), nullptr, DT);
    EXPECT_LT(glm::distance(first, Focus(open)), 0.9f * glm::distance(Wanted(open), Focus(open)));
    Vector3 last = first;
    for (int i = 0; i < 120; ++i) last = placement.Place(occluders, Focus(open), Wanted(open), nullptr, DT);
    EXPECT_EQ(last, Wanted(open)) << "two seconds later it is back where the rig wants it";
}

TEST_F(CameraPlacementTest, OverALowWallItStaysInside) {
    // 8 m from the wall, facing away: the wanted place clears the 3 m wall top, outside.
    const Vector3 car(0, 0.45f, -12);
    ASSERT_FALSE(occluders.InsideArena(Wanted(car)));
    const Vector3 place = placement.Place(occluders, Focus(car), Wanted(car), nullptr, DT);
    EXPECT_TRUE(occluders.InsideArena(place));
}

TEST_F(CameraPlacementTest, APoleNeverMovesItButIsHiddenWhileInTheWay) {
    const Vector3 car(10, 0.45f, 12); // the pole stands between the car and the wanted place
    const Vector3 place = placement.Place(occluders, Focus(car), Wanted(car), nullptr, DT);
    EXPECT_EQ(place, Wanted(car));
    occluders.FadeThinProps(place, Focus(car), CameraPlacement::RADIUS);
    EXPECT_FALSE(pole->Enabled());
    EXPECT_FALSE(occluders.LineBlocked(place, Focus(car))) << "a hidden pole hides nothing";
    const Vector3 away(-10, 0.45f, 12);
    occluders.FadeThinProps(Wanted(away), Focus(away), CameraPlacement::RADIUS);
    EXPECT_TRUE(pole->Enabled()) << "out of the way: shown again";
}

TEST_F(CameraPlacementTest, NeverInsideTheCarsBody) {
    CameraOccluders::Box body;
    body.centre = Vector3(0, 0.8f, 0);
    body.half = Vector3(1.0f, 0.5f, 2.2f);
    // The tuning panel at its shortest: the wanted place sits in the body.
    const Vector3 wanted(0, 0.9f, -1.0f);
    const Vector3 place = placement.Place(occluders, Vector3(0, 1.45f, 0), wanted, &body, DT);
    EXPECT_FALSE(body.Contains(place, CameraPlacement::RADIUS - 1e-3f)) << place.x << " " << place.y << " " << place.z;
    EXPECT_GE(place.y, body.centre.y + body.half.y + CameraPlacement::RADIUS - 1e-3f);
}

TEST_F(CameraPlacementTest, WhatHidesTheCar) {
    struct Case {
        const char* what;
        Vector3 eye, point;
        bool blocked;
    };
    const Case cases[] = {
        {"open floor", {0, 6, 0}, {0, 0.5f, 10}, false},
        {"the solid block", {0, 1, -14}, {0, 1, -2}, true},
        {"the drawn slab from above", {0, 8, 18}, {0, 0.5f, 18}, true},
        {"a wall, from outside", {0, 1.5f, -25}, {0, 1, -15}, true},
        {"the pole", {10, 2, -5}, {10, 2, 5}, true},
        {"over the wall top", {0, 6, 25}, {0, 1, 10}, false},
        {"over the ramp's low end, where a box round it would stand", {-10, 3, -16}, {-10, 0.3f, -12.5f}, false},
        {"through the ramp's high end", {-10, 0.5f, -16}, {-10, 0.5f, -4}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(occluders.LineBlocked(c.eye, c.point), c.blocked) << c.what;
    EXPECT_FALSE(occluders.InsideArena({0, 6, 25})) << "over the wall top but beyond it";
    EXPECT_FALSE(occluders.InsideArena({0, -0.5f, 0})) << "under the floor";
    EXPECT_TRUE(occluders.InsideArena({19, 10, 19}));
}
