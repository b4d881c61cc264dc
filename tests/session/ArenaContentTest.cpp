// The four arenas as authored: enclosed floors for eight cars with a floor at height 0, start
// positions where a car dropped on them settles on its wheels facing the centre, respawn
// points on the floor, and decoration variants thinned out when the level starts.
#include "common/ArenaType.h"
#include "common/GameConstants.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/Saves.h"
#include "session/LevelPositionScript.h"
#include "session/LevelSettings.h"
#include "session/PipesManager.h"
#include "session/SessionTestKit.h"
#include "session/SpawnPoint.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// A car's origin above the floor when it rests on its wheels.
constexpr float RESTING_HEIGHT = 0.45f;

// One row of the parameter table at the end. gtest runs each TEST_P below once per row, so every
// check is made for each arena listed there.
struct ArenaCase {
    ArenaType arena;
    bool trampolines; // the cars start in pairs on trampolines instead of on a circle
};

class ArenaContent : public SessionTest, public ::testing::WithParamInterface<ArenaCase> {
protected:
    // ASSERT macros cannot be used in a constructor, so a missing template is only recorded as a
    // failure here and leaves level and settings null. That is why each test starts with
    // ASSERT_TRUE(settings): it stops before anything is dereferenced.
    ArenaContent() {
        // The path is built from the enumerator's name, so the level's asset name and the
        // enumerator have to match.
        auto tpl = Resources::LoadTemplate("Levels/Map_" + std::string(EnumName(GetParam().arena)));
        EXPECT_TRUE(tpl);
        if (tpl) level = Instantiate(*world, *tpl, nullptr);
        settings = level ? level->GetComponent<LevelSettings>() : nullptr;
    }

    // Where a downward ray from high above (x, z) first meets the terrain.
    bool Ground(float x, float z, RaycastHit& hit) const {
        // The ray runs from y = 50 down to y = -50 and stops at the highest terrain surface, so
        // over a raised piece the result is the top of that piece and not the floor.
        return Physics::Raycast({x, 50.0f, z}, -Vec3::Up, hit, 100.0f, TerrainMask());
    }
    static uint32_t TerrainMask() { return Layers::MaskOf(GameConstants::TERRAIN_LAYER); }
    // Walls answer the same terrain mask as ramps and floor, so only the tag tells them apart.
    static bool IsWall(const RaycastHit& hit) {
        return hit.collider && hit.collider->GetGameObject().Tag() == GameConstants::WALL_TAG;
    }
    // Half the width of the space inside the walls along the world x and z axes.
    Vector3 InnerHalfSize() const {
        GameObject* walls = level->Find("Walls");
        EXPECT_TRUE(walls);
        // The start values are larger than any arena, so the first wall of each direction replaces
        // them and the nearest one wins. If a direction has no wall, 1e9 remains and the upper
        // size limit in the first test fails.
        float x = 1e9f, z = 1e9f;
        for (const BoxCollider* wall : walls->GetComponentsInChildren<BoxCollider>()) {
            const Bounds b = wall->GetBounds();
            // The longer side tells which way a wall runs. A wall 60 long in x and 2 thick,
            // centred at z = -31, has its inner face at 31 - 1 = 30, so z becomes at most 30.
            const Vector3 size = b.Size();
            // A wall along x bounds the arena in z, and the other way round.
            if (size.x > size.z) z = std::min(z, std::fabs(b.center.z) - size.z * 0.5f);
            else x = std::min(x, std::fabs(b.center.x) - size.x * 0.5f);
        }
        return {x, 0.0f, z};
    }
    // The points come in player slot order, so an index in a failure message is the slot number.
    std::vector<SpawnPoint> StartPositions() const {
        std::vector<SpawnPoint> points;
        for (int i = 0; i < GameConstants::MAX_PLAYERS_COUNT; ++i) points.push_back(settings->GetSpawnPoint(i));
        return points;
    }

    GameObject* level = nullptr;
    LevelSettings* settings = nullptr;
};

TEST_P(ArenaContent, IsAnEnclosedFloorForEightCarsAtHeightZero) {
    ASSERT_TRUE(settings);
    const Vector3 half = InnerHalfSize();
    // InnerHalfSize gives half widths, so they are doubled before the comparison: 30 from the
    // middle to the wall is a floor 60 wide, inside the range of 50 to 80.
    EXPECT_GE(2.0f * half.x, 50.0f);
    EXPECT_LE(2.0f * half.x, 80.0f);
    EXPECT_GE(2.0f * half.z, 50.0f);
    EXPECT_LE(2.0f * half.z, 80.0f);
    // No way out: rays from the centre at wheel and roof height always meet a wall.
    const Vector3 centre = settings->ArenaCenter().Position();
    for (float height : {0.5f, 1.5f}) {
        for (int i = 0; i < 72; ++i) {
            // 72 steps of 5 degrees make the full circle. Angle 0 points along +z and 90 along +x,
            // because the sine goes into x.
            const float a = float(i) * 5.0f * DEG_TO_RAD;
            const Vector3 dir{std::sin(a), 0.0f, std::cos(a)};
            // Past ramps and kerbs (a ray leaves a collider it starts inside) to a wall.
            Vector3 from{centre.x, height, centre.z};
            RaycastHit hit;
            bool walled = false;
            // Each pass handles one hit. The loop ends at the first wall, when nothing is hit
            // within 100 m, or after eight hits; the last two leave walled false and fail the
            // check.
            for (int k = 0; k < 8 && !walled; ++k) {
                if (!Physics::Raycast(from, dir, hit, 100.0f, TerrainMask())) break;
                walled = IsWall(hit);
                // The next ray starts 1 cm beyond the hit; from the surface itself it could report
                // the same hit again and use up the passes.
                from = hit.point + dir * 0.01f;
            }
            EXPECT_TRUE(walled) << "a way out at " << i * 5 << " degrees, height " << height;
        }
    }
    // The floor's top is the ground, at height 0, everywhere inside the walls.
    for (float fx : {-0.9f, -0.5f, 0.0f, 0.5f, 0.9f}) {
        for (float fz : {-0.9f, -0.5f, 0.0f, 0.5f, 0.9f}) {
            RaycastHit hit;
            // The factors are shares of the half width: with half.x = 30, -0.9 is 27 from the
            // centre, which keeps the outer samples 3 short of the wall.
            const float x = centre.x + fx * half.x, z = centre.z + fz * half.z;
            // Ground is not used here because its ray would stop on top of a ramp. Starting only
            // 0.2 above the floor puts the ray inside or beneath taller pieces, so it meets the
            // floor under them.
            ASSERT_TRUE(Physics::Raycast({x, 0.2f, z}, -Vec3::Up, hit, 5.0f, TerrainMask())) << x << ", " << z;
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(settings->ArenaCenter().Position().y, RESTING_HEIGHT, 0.1f)
        << "the centre marks where a car's origin stands";
}

TEST_P(ArenaContent, StartPositionsAreApartInsideTheWallsAndFaceTheCentre) {
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->StartWithTrampoline(), GetParam().trampolines);
    const Vector3 half = InnerHalfSize();
    const Vector3 centre = settings->ArenaCenter().Position();
    const std::vector<SpawnPoint> points = StartPositions();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("start position " + std::to_string(i));
        const SpawnPoint& p = points[i];
        // The margin keeps the car's body clear of the wall, since the position is only its
        // origin: with a half width of 30 the origin must be less than 26 from the centre.
        EXPECT_LT(std::fabs(p.Position.x - centre.x), half.x - 4.0f);
        EXPECT_LT(std::fabs(p.Position.z - centre.z), half.z - 4.0f);
        // The height difference is dropped so that only the heading counts. A dot product above
        // 0.98 allows about 11 degrees off the centre.
        Vector3 toCentre = centre - p.Position;
        toCentre.y = 0.0f;
        EXPECT_GT(glm::dot(p.Rotation * Vec3::Forward, glm::normalize(toCentre)), 0.98f);
        RaycastHit ground;
        ASSERT_TRUE(Ground(p.Position.x, p.Position.z, ground));
        // Height is taken from the surface found under the point and not from 0, so a raised start
        // has the same window as one on the floor: between 0.45 and 0.75 above it.
        EXPECT_GT(p.Position.y - ground.point.y, RESTING_HEIGHT) << "the car would start inside the ground";
        EXPECT_LT(p.Position.y - ground.point.y, RESTING_HEIGHT + 0.3f) << "the car would drop from high";
        // Comparing only with earlier points checks each pair once and never a point with itself.
        for (size_t j = 0; j < i; ++j) EXPECT_GT(glm::distance(p.Position, points[j].Position), 3.5f) << "and " << j;
    }
}

TEST_P(ArenaContent, CarsDroppedOnTheStartPositionsSettleOnTheirWheels) {
    ASSERT_TRUE(settings);
    auto driver = Resources::LoadTemplate("Main/PLAYER");
    ASSERT_TRUE(driver);
    const std::vector<SpawnPoint> points = StartPositions();
    std::vector<CarController*> cars;
    for (const SpawnPoint& p : points) {
        // All cars are placed before the first frame runs, so they settle together and a car that
        // overlaps its neighbour shows up as pushed away.
        GameObject* d = Instantiate(*world, *driver, nullptr);
        d->GetTransform().SetPositionAndRotation(p.Position, p.Rotation);
        cars.push_back(d->GetComponent<CarController>());
        ASSERT_TRUE(cars.back() && cars.back()->ModelReady());
    }
    // 90 frames are 1.5 s at 60 frames a second, time for the short drop and for the springs to
    // come to rest.
    Frames(90);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE("start position " + std::to_string(i));
        const Transform& t = cars[i]->GetTransform();
        EXPECT_GT(t.Up().y, 0.99f);
        EXPECT_EQ(cars[i]->GetGroundPc(), 1.0f) << "not every wheel on the ground";
        // Only sideways movement counts, because the car is meant to drop a little.
        Vector3 moved = t.Position() - points[i].Position;
        moved.y = 0.0f;
        EXPECT_LT(glm::length(moved), 0.3f) << "pushed away by something it started in";
        RaycastHit ground;
        // The ray starts above the parked car, so the terrain mask has to let it through to the
        // ground below.
        ASSERT_TRUE(Ground(t.Position().x, t.Position().z, ground));
        EXPECT_NEAR(t.Position().y - ground.point.y, RESTING_HEIGHT, 0.05f);
    }
}

TEST_P(ArenaContent, RespawnPointsStandOnTheFloorInsideTheWalls) {
    ASSERT_TRUE(settings);
    const Vector3 half = InnerHalfSize();
    const Vector3 centre = settings->ArenaCenter().Position();
    // No car is placed between the calls, so nothing can take up a point and each call must report
    // a free one.
    for (int i = 0; i < 12; ++i) {
        SpawnPoint p;
        const bool free = settings->TryGetRespawnPoint(p);
        EXPECT_TRUE(free) << "an empty arena has room everywhere";
        EXPECT_LT(std::fabs(p.Position.x - centre.x), half.x - 3.0f);
        EXPECT_LT(std::fabs(p.Position.z - centre.z), half.z - 3.0f);
        RaycastHit ground;
        ASSERT_TRUE(Ground(p.Position.x, p.Position.z, ground));
        // Unlike a start position, a respawn point may lie exactly at resting height; the 0.01
        // leaves room for rounding.
        EXPECT_GT(p.Position.y - ground.point.y, RESTING_HEIGHT - 0.01f);
        EXPECT_LT(p.Position.y - ground.point.y, RESTING_HEIGHT + 0.3f);
    }
}

// Every ramp has a clear run-up: a car setting off 14 m before it at full throttle leaves the
// ground over it and lands on its wheels. A ramp's back slope ("...Back") is climbed the same
// way from behind, over the crest and down on its wheels; beyond it the ramp's own run-up may
// push the car back (an acceleration zone), so getting past is not asked of it.
TEST_P(ArenaContent, EveryRampIsDrivenOverAndLandsTheCarOnItsWheels) {
    ASSERT_TRUE(settings);
    GameManager* manager = SpawnManager(false);
    ASSERT_TRUE(manager);
    auto driver = Resources::LoadTemplate("Main/PLAYER");
    ASSERT_TRUE(driver);
    GameObject* obstacles = level->Find("Obstacles");
    ASSERT_TRUE(obstacles);
    std::vector<GameObject*> ramps;
    for (size_t i = 0; i < obstacles->ChildCount(); ++i) {
        GameObject* o = obstacles->Child(i);
        if (o->Name().find("Ramp") != std::string::npos || o->Name().find("Kicker") != std::string::npos) ramps.push_back(o);
    }
    ASSERT_FALSE(ramps.empty());
    for (GameObject* ramp : ramps) {
        SCOPED_TRACE(ramp->Name());
        const Vector3 at = ramp->GetTransform().Position();
        const Vector3 heading = ramp->GetTransform().Forward();
        GameObject* d = Instantiate(*world, *driver, nullptr);
        d->GetTransform().SetPositionAndRotation(Vector3{at.x, 0.5f, at.z} - heading * 14.0f,
                                                 AngleAxis(std::atan2(heading.x, heading.z) * RAD_TO_DEG, Vec3::Up));
        CarController* car = d->GetComponent<CarController>();
        ASSERT_TRUE(car);
        for (int i = 0; i < 120 && !manager->SessionStarted(); ++i) Frames(1);
        Frames(30);
        car->ChangeAcceleratorStatus(AcceleratorStatus::Accelerate, 1.0f, false);
        float highest = 0.0f, lowestUp = 1.0f;
        for (int i = 0; i < 300 && glm::dot(d->GetTransform().Position() - at, heading) < 12.0f; ++i) {
            Frames(1);
            highest = std::max(highest, d->GetTransform().Position().y);
            lowestUp = std::min(lowestUp, d->GetTransform().Up().y);
        }
        car->ChangeAcceleratorStatus(AcceleratorStatus::Idle, 1.0f, false);
        car->SetBrakes(true);
        Frames(90);
        const bool back = ramp->Name().size() > 4 && ramp->Name().compare(ramp->Name().size() - 4, 4, "Back") == 0;
        if (!back) {
            EXPECT_GT(glm::dot(d->GetTransform().Position() - at, heading), 12.0f) << "did not get past the ramp";
        }
        EXPECT_GT(highest, RESTING_HEIGHT + 0.8f) << "did not take off";
        EXPECT_GT(lowestUp, 0.7f);
        EXPECT_GT(d->GetTransform().Up().y, 0.99f);
        EXPECT_EQ(car->GetGroundPc(), 1.0f);
        world->Destroy(d);
        Frames(1);
    }
}

TEST_P(ArenaContent, DecorationVariantsAreThinnedOutWhenTheLevelStarts) {
    ASSERT_TRUE(settings);
    // The child counts have to be noted before any frame runs, because the variants are removed
    // once the level starts.
    std::vector<std::pair<GameObject*, size_t>> hosts;
    for (PipesManager* p : level->GetComponentsInChildren<PipesManager>())
        hosts.emplace_back(&p->GetGameObject(), p->GetGameObject().ChildCount());
    ASSERT_GE(hosts.size(), 2u) << "each arena has two sets of decoration variants";
    Frames(2);
    for (const auto& [host, authored] : hosts) {
        SCOPED_TRACE(host->Name());
        EXPECT_GE(authored, 2u);
        EXPECT_GE(host->ChildCount(), 1u);
        // At least one variant must go and, by the check above, at least one must stay.
        EXPECT_LT(host->ChildCount(), authored);
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaContent,
                         ::testing::Values(ArenaCase{ArenaType::Stadium, false}, ArenaCase{ArenaType::KickRoom, true},
                                           ArenaCase{ArenaType::MallParking, false}, ArenaCase{ArenaType::Store, false}),
                         [](const auto& info) { return std::string(EnumName(info.param.arena)); });

} // namespace
