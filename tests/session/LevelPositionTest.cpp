// Start and respawn positions of the arenas: cars on a circle round the centre, cars in pairs
// on a ring of trampolines, and an arena without a position script.

#include "support/CarTestKit.h"

#include "platform/physics/BoxCollider.h"
#include "session/LevelPositionScript.h"
#include "session/LevelSettings.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// The label is added to each failure message, because the callers loop over indexes or run with
// parameters and the source line alone would not tell which position was wrong.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Centre at (10, 0, 5), the player's marker 10 units behind it at (10, 0, -5).
constexpr const char* CIRCLE_LEVEL = R"({ "name": "Level",
    "components": [ { "type": "LevelSettings", "fields": { "_levelPositionScript": { "ref": "Positions#CircleLevelPosition" } } } ],
    "children": [ { "name": "Centre", "transform": { "position": [10, 0, 5] } },
                  { "name": "Marker", "transform": { "position": [10, 0, -5] } },
                  { "name": "Positions", "components": [ { "type": "CircleLevelPosition", "fields": {
                      "_arenaCenter": { "ref": "Centre" }, "_playerSpawn": { "ref": "Marker" } } } ] } ] })";

// Centre at the origin, the first trampoline 20 units ahead of it; each trampoline holds
// position A 2 units to its left and B 2 to its right, 1 up.
constexpr const char* TRAMPOLINE = R"({ "name": "Trampoline",
    "components": [ { "type": "Trampoline", "fields": { "_positionA": { "ref": "A" }, "_positionB": { "ref": "B" } } } ],
    "children": [ { "name": "A", "transform": { "position": [-2, 1, 0] } },
                  { "name": "B", "transform": { "position": [2, 1, 0] } } ] })";
// The level contains no trampolines itself, only the template's name, so Levels/Trampoline must be
// written before the ring is built. The distance from Centre to Start gives the ring its radius of
// 20.
constexpr const char* TRAMPOLINE_LEVEL = R"({ "name": "Level",
    "components": [ { "type": "LevelSettings", "fields": { "_levelPositionScript": { "ref": "Positions#TrampolinesLevelPositions" } } } ],
    "children": [ { "name": "Centre" },
                  { "name": "Start", "transform": { "position": [0, 0, 20] } },
                  { "name": "Positions", "components": [ { "type": "TrampolinesLevelPositions", "fields": {
                      "_arenaCenter": { "ref": "Centre" }, "_startTrampolinePosition": { "ref": "Start" },
                      "_trampolineTemplate": { "asset": "Levels/Trampoline" } } } ] } ] })";

class LevelPositionTest : public CarTestKit {
protected:
    // Returns null when the level cannot be spawned or has no LevelSettings, so callers can assert
    // on the result.
    LevelSettings* Level(const char* json) {
        GameObject* level = Spawn(json);
        return level ? level->GetComponent<LevelSettings>() : nullptr;
    }
    // The league and the template are written first, so that both are in place when the level asks
    // for them. The number counts opponents; the player comes on top, so 7 means 8 cars.
    LevelSettings* TrampolineLevel(int participants) {
        WriteLeague(participants);
        WriteContent("Levels/Trampoline.json", TRAMPOLINE);
        return Level(TRAMPOLINE_LEVEL);
    }
};

struct CircleCase {
    int index;
    Vector3 position;
    Vector3 forward; // towards the centre
};
void PrintTo(const CircleCase& c, std::ostream* os) { *os << "index " << c.index; }

class CirclePositionTest : public LevelPositionTest, public ::testing::WithParamInterface<CircleCase> {};

// Neighbouring indexes are 45 degrees apart, which makes index 2 a quarter turn and index 4 a half
// turn. The check of the up vector makes sure that cars are only turned about the vertical axis
// and never tilted.
TEST_P(CirclePositionTest, CarsStandOnTheMirroredCircleFacingTheCentre) {
    LevelSettings* level = Level(CIRCLE_LEVEL);
    ASSERT_NE(level, nullptr);
    const SpawnPoint p = level->GetSpawnPoint(GetParam().index);
    ExpectNear(p.Position, GetParam().position, "position");
    ExpectNear(p.Rotation * Vec3::Forward, GetParam().forward, "forward");
    ExpectNear(p.Rotation * Vec3::Up, Vec3::Up, "up");
}

// Index 1 as an example: the radius is 10 and the angle 45 degrees, so both offsets are 10 *
// 0.7071068 = 7.071068. Added to the centre (10, 0, 5) this gives about (17.07, 0, 12.07), and the
// heading back to the centre is (-0.707, 0, -0.707).
INSTANTIATE_TEST_SUITE_P(
    Levels, CirclePositionTest,
    ::testing::Values(CircleCase{0, {10, 0, 15}, {0, 0, -1}},       // mirror image of the marker
                      CircleCase{2, {20, 0, 5}, {-1, 0, 0}},        // 90 degrees round
                      CircleCase{4, {10, 0, -5}, {0, 0, 1}},        // the marker itself
                      CircleCase{6, {0, 0, 5}, {1, 0, 0}},
                      CircleCase{1, {10 + 7.0710678f, 0, 5 + 7.0710678f}, {-0.7071068f, 0, -0.7071068f}}),
    [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(LevelPositionTest, CircleRespawnIsOnTheCircleAndFreeOnlyWithoutACarUnderIt) {
    LevelSettings* level = Level(CIRCLE_LEVEL);
    Steps(1);
    // Several requests are made, since each may answer with another point; the distance and the
    // heading must hold for whichever comes.
    for (int i = 0; i < 5; ++i) {
        SpawnPoint p;
        EXPECT_TRUE(level->TryGetRespawnPoint(p));
        EXPECT_NEAR(glm::length(p.Position - Vector3(10, 0, 5)), 10.0f, 1e-3f);
        ExpectNear(p.Rotation * Vec3::Forward, SafeNormalize(Vector3(10, 0, 5) - p.Position), "forward");
    }
    // A car-layer slab over the whole arena: every point is taken, but still handed out.
    GameObject* roof = world->CreateObject("Cars");
    roof->SetLayer(Layers::NameToLayer("Car"));
    roof->GetTransform().SetPosition({10, 0.5f, 5});
    // Centred on (10, 0.5, 5), the slab spans x from -10 to 30 and z from -15 to 25, so it covers
    // the whole circle of radius 10.
    roof->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    // A physics step is run before asking, so that the query can see the new collider.
    Steps(1);
    SpawnPoint p;
    EXPECT_FALSE(level->TryGetRespawnPoint(p));
    // The point is filled in even when the answer is false, so a caller has to look at the return
    // value and not at the position.
    EXPECT_NEAR(glm::length(p.Position - Vector3(10, 0, 5)), 10.0f, 1e-3f);
    // The same slab on another layer is no car.
    roof->SetLayer(Layers::NameToLayer("Terrain"));
    Steps(1);
    EXPECT_TRUE(level->TryGetRespawnPoint(p));
}

// Start positions of the ring of four trampolines (7 opponents: 8 cars).
const Vector3 RING_OF_FOUR[8] = {{-2, 1, 20}, {2, 1, 20},   {20, 1, 2},   {20, 1, -2},
                                 {2, 1, -20}, {-2, 1, -20}, {-20, 1, -2}, {-20, 1, 2}};

// Eight cars at two per trampoline need four trampolines, 90 degrees apart. Index i belongs to
// trampoline i / 2, even indexes on A and odd ones on B. Index 3 is B of the second: its centre is
// (20, 0, 0), and the offset (2, 1, 0) turned by 90 degrees becomes (0, 1, -2), which gives (20,
// 1, -2).
TEST_F(LevelPositionTest, SevenOpponentsStandInPairsOnFourTrampolines) {
    LevelSettings* level = TrampolineLevel(7);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->StartWithTrampoline());
    for (int i = 0; i < 8; ++i) ExpectNear(level->GetSpawnPoint(i).Position, RING_OF_FOUR[i], ("index " + std::to_string(i)).c_str());
    // The cast is unchecked and holds only because this level's JSON names a
    // TrampolinesLevelPositions as its script.
    auto* script = static_cast<TrampolinesLevelPositions*>(level->PositionScript());
    EXPECT_EQ(script->TrampolineCount(), 4u);
    EXPECT_EQ(script->GetGameObject().ChildCount(), 4u); // made once, under the script
    // Respawns cycle over the first four positions only (as many as there are trampolines).
    for (int i = 0; i < 9; ++i) {
        SpawnPoint p;
        EXPECT_TRUE(level->TryGetRespawnPoint(p));
        // Nine requests go round the four positions twice and begin a third time, so request 8
        // answers position 0 again. Those four positions are A and B of the first two trampolines.
        ExpectNear(p.Position, RING_OF_FOUR[i % 4], ("respawn " + std::to_string(i)).c_str());
    }
}

// Seven cars divided by two give three trampolines with six positions, indexes 0 to 5. The seventh
// car has no position of its own, so its index 6 is held at 5.
TEST_F(LevelPositionTest, SixOpponentsShareTheLastPositionOfThreeTrampolines) {
    LevelSettings* level = TrampolineLevel(6);
    // Asking for a position is also what builds the ring, so this comes before the trampolines are
    // counted.
    const SpawnPoint fifth = level->GetSpawnPoint(5);
    const SpawnPoint sixth = level->GetSpawnPoint(6);
    EXPECT_EQ(static_cast<TrampolinesLevelPositions*>(level->PositionScript())->TrampolineCount(), 3u);
    ExpectNear(sixth.Position, fifth.Position, "index 6 clamps to 5");
    // The third trampoline stands 240 degrees round; B is 2 units to its right.
    const Quaternion q = AngleAxis(240.0f, Vec3::Up);
    // In numbers, the trampoline stands at about (-17.32, 0, -10) and its turned offset is (-1, 1,
    // 1.73), so the car belongs at about (-18.32, 1, -8.27).
    ExpectNear(fifth.Position, q * Vector3(0, 0, 20) + q * Vector3(2, 1, 0), "index 5");
    ExpectNear(fifth.Rotation * Vec3::Forward, q * Vec3::Forward, "heading of the trampoline");
    ExpectNear(level->GetSpawnPoint(-3).Position, level->GetSpawnPoint(0).Position, "below 0 clamps to 0");
}

TEST_F(LevelPositionTest, RespawnOnAVanishedTrampolineIsTheCentreAndNotFree) {
    LevelSettings* level = TrampolineLevel(4);
    auto* script = static_cast<TrampolinesLevelPositions*>(level->PositionScript());
    // The result is not needed; the call makes the trampolines exist so that the first one can be
    // destroyed.
    level->GetSpawnPoint(0);
    world->Destroy(script->GetGameObject().Child(0));
    Steps(1);
    SpawnPoint p;
    // A refused request still moves the cycle on: this one uses position 0, the next one position
    // 1.
    EXPECT_FALSE(level->TryGetRespawnPoint(p));
    ExpectNear(p.Position, Vec3::Zero, "centre");
    EXPECT_FALSE(level->TryGetRespawnPoint(p)); // k = 1 is still trampoline 0: gone too
}

TEST_F(LevelPositionTest, SwitchingTrampolinesOffRemovesThemAndOnBuildsThemAgain) {
    LevelSettings* level = TrampolineLevel(4);
    auto* script = static_cast<TrampolinesLevelPositions*>(level->PositionScript());
    // Switching on builds the ring at once, without any position having been asked for. Four
    // opponents and the player make 5 cars, and 5 / 2 rounds down to 2 trampolines.
    script->SetActivity(true);
    EXPECT_EQ(script->TrampolineCount(), 2u);
    script->SetActivity(false);
    // Lets the destruction take effect before the children are counted.
    Steps(1);
    EXPECT_EQ(script->GetGameObject().ChildCount(), 0u);
    // Two trampolines, at 0 and 180 degrees: index 3 is B of the second.
    ExpectNear(level->GetSpawnPoint(3).Position, {-2, 1, -20}, "rebuilt on demand");
    EXPECT_EQ(script->TrampolineCount(), 2u);
}

TEST_F(LevelPositionTest, LevelWithoutScriptStartsEveryCarAtItsRootAndNeverOffersARespawn) {
    LevelSettings* level = Level(R"({ "name": "Level", "transform": { "position": [3, 2, 1], "rotation": [0, 90, 0] },
        "components": [ { "type": "LevelSettings" } ] })");
    // Without a script the index has no influence, so all cars get the same place. The root's turn
    // of 90 degrees takes the forward axis from +z to +x.
    for (int i : {0, 1, 7}) {
        const SpawnPoint p = level->GetSpawnPoint(i);
        ExpectNear(p.Position, {3, 2, 1}, "root");
        ExpectNear(p.Rotation * Vec3::Forward, {1, 0, 0}, "root heading");
    }
    // Filled with values no level here uses, so the check below proves that the refused request
    // really overwrote the point.
    SpawnPoint p({9, 9, 9}, Quaternion{1, 0, 0, 0});
    EXPECT_FALSE(level->TryGetRespawnPoint(p));
    ExpectNear(p.Position, {3, 2, 1}, "respawn answer");
    EXPECT_FALSE(level->StartWithTrampoline());
    // Compares addresses: the centre is the root's own transform, not merely one at the same
    // place.
    EXPECT_EQ(&level->ArenaCenter(), &level->GetTransform());
    EXPECT_FALSE(Level(CIRCLE_LEVEL)->StartWithTrampoline());
}

TEST_F(LevelPositionTest, ActivitySwitchesTheActiveObjectsHostIfThereIsOne) {
    // The child is called Gadgets here too, but no field refers to it. The switch follows the
    // reference and not the name, so the child stays active.
    LevelSettings* bare = Level(R"({ "name": "Bare", "components": [ { "type": "LevelSettings" } ],
        "children": [ { "name": "Gadgets" } ] })");
    bare->SetActivity(false); // no host: nothing happens
    EXPECT_TRUE(bare->GetGameObject().Child(0)->ActiveSelf());
    LevelSettings* level = Level(R"({ "name": "Level", "components": [ { "type": "LevelSettings", "fields": {
        "_activeObjectsHost": { "ref": "Gadgets" } } } ], "children": [ { "name": "Gadgets" } ] })");
    GameObject* gadgets = level->GetGameObject().Child(0);
    level->SetActivity(false);
    EXPECT_FALSE(gadgets->ActiveSelf());
    level->SetActivity(true);
    EXPECT_TRUE(gadgets->ActiveSelf());
}

TEST_F(LevelPositionTest, ArenaCentreIsTheScriptsMarkerOrTheRoot) {
    LevelSettings* circle = Level(CIRCLE_LEVEL);
    ExpectNear(circle->ArenaCenter().Position(), {10, 0, 5}, "marker");
    // The script is present but has no centre marker set, so the level falls back to its root at
    // (0, 4, 0).
    LevelSettings* unmarked = Level(R"({ "name": "Level", "transform": { "position": [0, 4, 0] },
        "components": [ { "type": "LevelSettings", "fields": { "_levelPositionScript": { "ref": "P#CircleLevelPosition" } } } ],
        "children": [ { "name": "P", "components": [ { "type": "CircleLevelPosition" } ] } ] })");
    ExpectNear(unmarked->ArenaCenter().Position(), {0, 4, 0}, "root");
}

} // namespace
} // namespace Crashmoor::Testing
