// The computer driver: its car from its person's settings, the start with the session, the
// decision loop's stuck handling and its ray, and one loop per car across respawns.
//
// Decisions are watched on a bot whose car is held still (a kinematic body): it moves only
// when the test moves it, so the squared distance per second of wait is known exactly. On a
// trampoline arena the first wait of the loop is 5 s, which makes the first decision's wait
// known; later waits are read from the bot as it draws them.

#include "support/CarTestKit.h"

#include "damage/HPModule.h"
#include "damage/ModelController.h"
#include "drivers/BotController.h"
#include "drivers/PlayerController.h"
#include "gadgets/CarRecovery.h"
#include "platform/app/Random.h"
#include "platform/render/Camera.h"
#include "session/LevelManager.h"
#include "vehicle/CharacterParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Crashmoor::Testing {
namespace {

const Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// One trampoline for one opponent: the player at A (-2, 1, 20), the bot at B (2, 1, 20),
// both facing +z; a floor with its top at 0.
constexpr const char* TRAMPOLINE = R"({ "name": "Trampoline",
    "components": [ { "type": "Trampoline", "fields": { "_positionA": { "ref": "A" }, "_positionB": { "ref": "B" } } } ],
    "children": [ { "name": "A", "transform": { "position": [-2, 1, 0] } },
                  { "name": "B", "transform": { "position": [2, 1, 0] } } ] })";
constexpr const char* TRAMPOLINE_ARENA = R"({ "name": "Arena",
    "components": [ { "type": "LevelSettings", "fields": { "_levelPositionScript": { "ref": "Positions#TrampolinesLevelPositions" } } } ],
    "children": [ { "name": "Centre" },
                  { "name": "Start", "transform": { "position": [0, 0, 20] } },
                  { "name": "Positions", "components": [ { "type": "TrampolinesLevelPositions", "fields": {
                      "_arenaCenter": { "ref": "Centre" }, "_startTrampolinePosition": { "ref": "Start" },
                      "_trampolineTemplate": { "asset": "Levels/Trampoline" } } } ] },
                  { "name": "Floor", "tag": "Wall", "layer": "Terrain", "transform": { "position": [0, -0.5, 0] },
                    "components": [ { "type": "BoxCollider", "fields": { "_size": [200, 1, 200] } } ] } ] })";

class BotTest : public CarTestKit {
protected:
    BotTest() { WriteLeague(1); }

    void UseTrampolineArena() {
        WriteContent("Levels/Trampoline.json", TRAMPOLINE);
        WriteContent("Levels/Map_Stadium.json", TRAMPOLINE_ARENA);
    }
    BotController* OneBot() {
        Arena();
        Steps(2); // the bot builds its car when it first runs
        for (const auto& root : world->Roots())
            if (BotController* b = root->GetComponentInChildren<BotController>()) {
                // The game's recovery would put a car that gives up back on its wheels first:
                // these tests watch the bot's own rules.
                if (CarRecovery* recovery = b->GetGameObject().GetComponentInChildren<CarRecovery>()) world->Destroy(recovery);
                return b;
            }
        return nullptr;
    }
    // Holds the bot's car still at a pose of the test's choosing (applied at the next step).
    static void HoldStill(BotController& bot, const Vector3& at, const Quaternion& rotation = IDENTITY) {
        CarController* car = bot.CarController().Get();
        car->Rigidbody()->SetIsKinematic(true);
        car->Relocate(at, rotation);
    }
    // A camera of the scene looking along +z from `at`: the one the bots see from.
    GameObject* Camera(const Vector3& at) {
        GameObject* camera = world->CreateObject("Camera");
        camera->AddComponent<Crashmoor::Camera>();
        camera->GetTransform().SetPosition(at);
        return camera;
    }
    // Starts the session and runs to the middle of the first wait (2.5 s of 5 s).
    void StartHalfwayIntoTheFirstWait() {
        StartSession();
        Steps(2);
        Seconds(2.5);
    }
    // Runs step by step past the bot's next decision (the loop draws its next wait right
    // after deciding) and gives the game time that took.
    double UntilNextDecision(const BotController& bot) {
        const float wait = bot.LastWait();
        int steps = 0;
        for (; steps < 500 && bot.LastWait() == wait; ++steps) Steps(1);
        return steps * double(STEP);
    }
};

TEST_F(BotTest, BotDrivesWithItsPersonsFractionsAndName) {
    WriteLeague(1, 1.0f, 1.0f, 1.0f);
    BotController* bot = OneBot();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->GetGameObject().Name(), "Bot0");
    EXPECT_EQ(bot->Driver().Name, "Bot0");
    CarController* car = bot->CarController().Get();
    ASSERT_NE(car, nullptr);
    auto* own = bot->GetGameObject().GetComponent<ScriptableCharacterParameters>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(car->GetParametersObject().Parameters().Get(), own);
    EXPECT_FLOAT_EQ(car->Mass(), 300.0f);
    EXPECT_FLOAT_EQ(car->Rigidbody()->Mass(), 300.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 10000.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().SteerAngle(), 60.0f);
    // The health module is set up after the hand-over, so it gets the mass fraction's health.
    ASSERT_TRUE(HPModule::Of(*car));
    EXPECT_FLOAT_EQ(HPModule::Of(*car)->MaxHp(), 500.0f);
}

TEST_F(BotTest, BotWithoutPersonIsUndefinedAndDrivesAtZero) {
    Manager();
    GameObject* o = Spawn(R"({ "name": "ENEMY", "layer": "Car", "components": [
        { "type": "Rigidbody" }, { "type": "BotController" } ] })");
    Steps(1);
    BotController* bot = o->GetComponent<BotController>();
    EXPECT_FALSE(bot->Driver().IsPlayer);
    ASSERT_TRUE(bot->CarController());
    EXPECT_FLOAT_EQ(bot->CarController()->Mass(), 120.0f);
}

TEST_F(BotTest, BotStartsAcceleratingWithTheSessionEvenWhenBlocked) {
    BotController* bot = OneBot();
    CarController* car = bot->CarController().Get();
    int respawned = 0;
    auto sub = bot->OnCarRespawnedEvent.Subscribe([&] { ++respawned; });
    car->SetControlsBlock(true);
    Seconds(1.0);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Idle);
    EXPECT_FALSE(bot->CarReady());
    StartSession();
    Steps(2);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    EXPECT_TRUE(bot->CarReady());
    EXPECT_EQ(respawned, 1);
}

struct MotionCase {
    const char* name;
    Vector3 moveTo; // from (0, 1, 0), during the first wait (5 s)
    float awaitTime; // after the decision
    AcceleratorStatus status;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class BotMotionTest : public BotTest, public ::testing::WithParamInterface<MotionCase> {};

// The first decision, in view of the camera, after the move: moving leaves the stuck time at
// 0; stuck adds the 5 s wait, over 1 s, so the bot reverses.
TEST_P(BotMotionTest, OneSquaredUnitPerSecondOfWaitIsMoving) {
    const MotionCase& c = GetParam();
    UseTrampolineArena();
    BotController* bot = OneBot();
    Camera({0, 3, -30});
    HoldStill(*bot, {0, 1, 0});
    Steps(2);
    StartHalfwayIntoTheFirstWait();
    ASSERT_EQ(bot->LastWait(), 5.0f);
    HoldStill(*bot, c.moveTo);
    UntilNextDecision(*bot);
    EXPECT_FLOAT_EQ(bot->AwaitTime(), c.awaitTime);
    EXPECT_EQ(bot->CarController()->AcceleratorStatus(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Bots, BotMotionTest,
    ::testing::Values(MotionCase{"ExactlyOnePerSecond", {2, 1, 1}, 0.0f, AcceleratorStatus::Accelerate},
                      MotionCase{"JustUnderOnePerSecond", {2, 1, 0.99f}, 5.0f, AcceleratorStatus::Backway},
                      MotionCase{"WellOver", {0, 1, 8}, 0.0f, AcceleratorStatus::Accelerate}),
    [](const auto& info) { return std::string(info.param.name); });

// Stuck for the first 5 s wait, then still for one more wait, then moving for the next: the
// stuck time grows by each stuck wait and loses half of a moving one.
TEST_F(BotTest, StuckTimeGrowsByTheWaitAndMovingTakesOffHalfOfIt) {
    Random::InitState(4);
    UseTrampolineArena();
    BotController* bot = OneBot();
    Camera({0, 3, -30});
    HoldStill(*bot, {0, 1, 0});
    Steps(2);
    StartHalfwayIntoTheFirstWait();
    UntilNextDecision(*bot);
    ASSERT_FLOAT_EQ(bot->AwaitTime(), 5.0f);
    const float still = bot->LastWait();
    UntilNextDecision(*bot);
    ASSERT_FLOAT_EQ(bot->AwaitTime(), 5.0f + still);
    EXPECT_EQ(bot->CarController()->AcceleratorStatus(), AcceleratorStatus::Backway);
    const float moving = bot->LastWait();
    HoldStill(*bot, {0, 1, 8});
    UntilNextDecision(*bot);
    EXPECT_NEAR(bot->AwaitTime(), 5.0f + still - 0.5f * moving, 1e-5f);
    EXPECT_EQ(bot->CarController()->AcceleratorStatus(), AcceleratorStatus::Accelerate);
}

struct WaitCase {
    const char* name;
    bool trampoline;
    uint64_t seed;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class BotWaitTest : public BotTest, public ::testing::WithParamInterface<WaitCase> {};

// On an arena that starts on a trampoline the first decision waits 5 s, so that the launch
// lands first; every later wait, and every wait elsewhere, is drawn anew in 0.1 .. 1.5 s, and
// the decision comes when it has passed.
TEST_P(BotWaitTest, OnlyTheFirstWaitOfATrampolineStartIsFiveSeconds) {
    const WaitCase& c = GetParam();
    Random::InitState(c.seed);
    if (c.trampoline) UseTrampolineArena();
    BotController* bot = OneBot();
    HoldStill(*bot, {0, 1, 0});
    Steps(2);
    StartSession();
    Steps(2);
    if (c.trampoline) {
        ASSERT_EQ(bot->LastWait(), 5.0f);
        EXPECT_NEAR(UntilNextDecision(*bot), 5.0, 2.0 * BotTest::STEP);
    }
    std::vector<float> waits;
    for (int i = 0; i < 12; ++i) {
        const float wait = bot->LastWait();
        EXPECT_GE(wait, BotController::MIN_WAIT);
        EXPECT_LE(wait, BotController::MIN_WAIT + BotController::WAIT_SPREAD);
        waits.push_back(wait);
        // The first plain wait began before these steps were counted.
        const double took = UntilNextDecision(*bot);
        if (i > 0 || c.trampoline) {
            EXPECT_NEAR(took, wait, 1.5 * BotTest::STEP) << "wait " << i;
        }
    }
    std::sort(waits.begin(), waits.end());
    EXPECT_EQ(std::unique(waits.begin(), waits.end()), waits.end()) << "every wait is drawn anew";
}

INSTANTIATE_TEST_SUITE_P(Bots, BotWaitTest,
                         ::testing::Values(WaitCase{"TrampolineStart", true, 2}, WaitCase{"TrampolineStartOtherDraws", true, 9},
                                           WaitCase{"PlainStart", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Backing out, the wheels are turned the other way once, as the reverse begins: the swerve
// that follows then points the nose away from what stopped the car. Further stuck decisions
// keep reversing with that lock.
TEST_F(BotTest, StuckInViewReversesWithTheWheelsTurnedTheOtherWay) {
    UseTrampolineArena();
    BotController* bot = OneBot();
    Camera({0, 3, -30});
    HoldStill(*bot, {0, 1, 0});
    Steps(2);
    StartHalfwayIntoTheFirstWait();
    CarController* car = bot->CarController().Get();
    car->ChangeSteerValue(0.6f);
    UntilNextDecision(*bot);
    ASSERT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
    EXPECT_FLOAT_EQ(car->SteerTarget(), -0.6f);
    UntilNextDecision(*bot);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Backway);
    EXPECT_FLOAT_EQ(car->SteerTarget(), -0.6f);
}

// A standing bot has a ray of length 0: a wall right ahead is not seen and it accelerates
// at full strength (a wall seen would slow it to 0.1). The seed gives a long wait after that
// decision, to watch the throttle grow past 0.1.
TEST_F(BotTest, StandingBotSeesNothingAheadAndAcceleratesFully) {
    Random::InitState(4);
    UseTrampolineArena();
    BotController* bot = OneBot();
    Camera({0, 3, -30});
    GameObject* wall = world->CreateObject("Wall");
    wall->SetLayer(Layers::NameToLayer("Terrain"));
    wall->SetTag("Wall");
    wall->GetTransform().SetPosition({0, 1, 7.0f}); // 2 units off the nose once moved
    wall->AddComponent<BoxCollider>()->SetSize({10, 4, 1});
    HoldStill(*bot, {0, 1, 0});
    Steps(2);
    StartHalfwayIntoTheFirstWait();
    UntilNextDecision(*bot); // stuck: reverses
    HoldStill(*bot, {0, 1, 2.5f}); // 6.25 squared units in a wait of at most 1.5 s: moving, and then still
    UntilNextDecision(*bot);
    CarController* car = bot->CarController().Get();
    EXPECT_FLOAT_EQ(car->Speed(), 0.0f);
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    ASSERT_GT(bot->LastWait(), 1.0f);
    Seconds(bot->LastWait() - 0.1f); // up to just before the next decision
    EXPECT_GT(car->AccelerationProgress(), 0.2f); // past the 0.1 a wall seen would hold it to
}

struct TurnCase {
    const char* name;
    Quaternion rotation;
    Vector3 positionAfter; // from (0, 3, 0)
    Vector3 upAfter;
    Vector3 forwardAfter;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class BotTurnTest : public BotTest, public ::testing::WithParamInterface<TurnCase> {};

// No camera: the bot is out of view, and after the first wait (5 s) stuck it is turned round
// in place.
TEST_P(BotTurnTest, StuckOutOfViewIsTurnedRound) {
    const TurnCase& c = GetParam();
    UseTrampolineArena();
    BotController* bot = OneBot();
    HoldStill(*bot, {0, 3, 0}, c.rotation);
    Steps(2);
    StartSession();
    Steps(2);
    UntilNextDecision(*bot);
    Steps(2);
    const Transform& t = bot->GetTransform();
    EXPECT_EQ(bot->AwaitTime(), 0.0f);
    EXPECT_EQ(bot->CarController()->AcceleratorStatus(), AcceleratorStatus::Accelerate);
    const Vector3 p = bot->CarController()->Position();
    EXPECT_NEAR(glm::length(p - c.positionAfter), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(t.Up() - c.upAfter), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(t.Forward() - c.forwardAfter), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bots, BotTurnTest,
    ::testing::Values(TurnCase{"Upright", IDENTITY, {0, 3, 0}, {0, 1, 0}, {0, 0, -1}},
                      TurnCase{"OnItsRoof", AngleAxis(180.0f, Vec3::Forward), {0, 4, 0}, {0, 1, 0}, {0, 0, 1}},
                      TurnCase{"OnItsSide", AngleAxis(90.0f, Vec3::Forward), {0, 4, 0},
                               AngleAxis(270.0f, Vec3::Forward) * Vec3::Up, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random waits of 0.1 .. 1.5 s on the circle arena: a stuck bot's stuck time is watched
// frame by frame, with what its car does.
struct StuckTrace {
    std::vector<float> awaits;       // the stuck time after each decision, until a turn
    bool reversedAtOrBelowOne = false; // reversing while stuck for 1 s or less
    bool reversed = false;
    bool turned = false;
    bool actedBetweenOneAndTwo = false; // out of view: anything done while stuck for 1 .. 2 s
};

struct StuckCase {
    bool inView;
    uint64_t seed;
    bool cameraBehind = false; // out of view with a camera looking away from the bot
};
void PrintTo(const StuckCase& c, std::ostream* os) { *os << (c.inView ? "in view" : c.cameraBehind ? "camera behind" : "out of view") << ", seed " << c.seed; }

class BotStuckTest : public BotTest, public ::testing::WithParamInterface<StuckCase> {
protected:
    StuckTrace Watch(bool inView, uint64_t seed) {
        Random::InitState(seed);
        BotController* bot = OneBot();
        if (inView) Camera({0, 3, -60});
        if (GetParam().cameraBehind) Camera({0, 3, 60});
        // On the circle arena the bot starts at (0, 0.5, -12) facing the centre (+z).
        HoldStill(*bot, {0, 1, -12});
        Steps(2);
        StartSession();
        Steps(2);
        StuckTrace trace;
        CarController* car = bot->CarController().Get();
        float await = bot->AwaitTime();
        const Vector3 forward = bot->GetTransform().Forward();
        for (int i = 0; i < 300 && !trace.turned; ++i) {
            Steps(1);
            const float now = bot->AwaitTime();
            const bool reversing = car->AcceleratorStatus() == AcceleratorStatus::Backway;
            trace.turned = glm::dot(bot->GetTransform().Forward(), forward) < 0.0f;
            if (reversing && !trace.reversed) trace.reversedAtOrBelowOne = now <= 1.0f;
            trace.reversed = trace.reversed || reversing;
            if (!inView && now > 1.0f && now <= 2.0f && (reversing || trace.turned)) trace.actedBetweenOneAndTwo = true;
            if (now != await) trace.awaits.push_back(now);
            await = now;
        }
        return trace;
    }
};

TEST_P(BotStuckTest, InViewReversesAfterOneSecondOutOfViewTurnsAfterTwo) {
    const StuckTrace t = Watch(GetParam().inView, GetParam().seed);
    ASSERT_FALSE(t.awaits.empty());
    if (GetParam().inView) {
        EXPECT_TRUE(t.reversed);
        EXPECT_FALSE(t.reversedAtOrBelowOne);
        EXPECT_FALSE(t.turned);
    } else {
        EXPECT_TRUE(t.turned);
        EXPECT_FALSE(t.reversed);
        EXPECT_FALSE(t.actedBetweenOneAndTwo);
        // The turn comes at the first decision past 2 s, and the stuck time starts again.
        EXPECT_EQ(t.awaits.back(), 0.0f);
        for (size_t i = 0; i + 1 < t.awaits.size(); ++i) EXPECT_LE(t.awaits[i], 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, BotStuckTest,
                         ::testing::Values(StuckCase{true, 3}, StuckCase{true, 5}, StuckCase{true, 8},
                                           StuckCase{false, 3}, StuckCase{false, 5}, StuckCase{false, 8},
                                           StuckCase{false, 13}, StuckCase{false, 3, true}),
                         [](const auto& info) {
                             return std::string(info.param.inView ? "InView" : "OutOfView") +
                                    (info.param.cameraBehind ? "CameraBehind" : "") + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// The respawn point is drawn at random on the circle and retried every 0.1 s while a car
// stands on it, so a respawn comes 5 s after the death or a little later.
TEST_F(BotTest, RespawnedBotRunsExactlyOneDecisionLoop) {
    Random::InitState(18);
    BotController* bot = OneBot();
    StartSession();
    Steps(2);
    EXPECT_EQ(world->Routines().CountOf(bot), 1u);
    int respawned = 0;
    auto sub = bot->OnCarRespawnedEvent.Subscribe([&] { ++respawned; });
    for (int death = 0; death < 3; ++death) {
        Ref<CarController> old = bot->CarController();
        old->Kill();
        EXPECT_TRUE(bot->IsDead());
        Seconds(4.9); // the enemies' delay is 5 s
        EXPECT_TRUE(bot->IsDead());
        for (int i = 0; i < 250 && bot->IsDead(); ++i) Steps(1);
        ASSERT_FALSE(bot->IsDead());
        Steps(2); // the new car starts once its model is seen ready
        ASSERT_TRUE(bot->CarController());
        EXPECT_NE(bot->CarController().Get(), old.Get());
        EXPECT_EQ(bot->CarController()->AcceleratorStatus(), AcceleratorStatus::Accelerate);
        Seconds(2.0); // every loop still alive has woken at least once
        EXPECT_EQ(world->Routines().CountOf(bot), 1u) << "after death " << death;
    }
    EXPECT_EQ(respawned, 3);
}

TEST_F(BotTest, LoopEndsWithTheSession) {
    BotController* bot = OneBot();
    StartSession();
    Steps(2);
    Manager()->ChangeGameState(GameState::Complete);
    Seconds(2.0);
    EXPECT_EQ(world->Routines().CountOf(bot), 0u);
}

struct AheadCase {
    const char* name;
    const char* tag; // of the obstacle the bot's ray meets
    uint64_t seed;
};
void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class BotAheadTest : public BotTest, public ::testing::WithParamInterface<AheadCase> {};

// A bot flying at 4 units/s straight at an obstacle 12 units ahead (its ray reaches 48), the
// player exactly straight ahead behind the obstacle. The random draws are known from the
// seed: the first wait, then the decision's own.
TEST_P(BotAheadTest, ObstacleAheadSetsTheSteering) {
    const AheadCase& c = GetParam();
    Random::InitState(c.seed);
    Random::Value(); // the first wait
    const float u = Random::Value();
    const float v = Random::Value();
    Random::InitState(c.seed);
    BotController* bot = OneBot();
    CarController* car = bot->CarController().Get();
    GameObject* obstacle = world->CreateObject("Obstacle");
    obstacle->SetLayer(Layers::NameToLayer(std::string(c.tag) == "Car" ? "Car" : "Terrain"));
    obstacle->SetTag(c.tag);
    obstacle->GetTransform().SetPosition({0, 3, 0});
    obstacle->AddComponent<BoxCollider>()->SetSize({20, 6, 1});
    Rigidbody* body = car->Rigidbody();
    body->SetUseGravity(false);
    car->Relocate({0, 3, -12}, IDENTITY);
    Steps(2);
    StartSession();
    car->ChangeSteerValue(0.5f); // a steering no decision here gives, to see the first one
    const float steerBefore = car->SteerTarget();
    for (int i = 0; i < 100 && car->SteerTarget() == steerBefore; ++i) {
        body->SetVelocity({0, 0, 4});
        body->SetAngularVelocity({0, 0, 0});
        Steps(1);
    }
    float expected;
    if (std::string(c.tag) == "Car")
        expected = u > 0.3f ? 0.0f : 1.0f - 2.0f * v;
    else
        expected = -0.3f - 0.7f * u; // the player is at local x = 0: to the left
    EXPECT_FLOAT_EQ(car->SteerTarget(), expected) << "u = " << u;
    EXPECT_EQ(car->AcceleratorStatus(), AcceleratorStatus::Accelerate);
}

INSTANTIATE_TEST_SUITE_P(Bots, BotAheadTest,
                         ::testing::Values(AheadCase{"WallSeed1", "Wall", 1}, AheadCase{"WallSeed2", "Wall", 2},
                                           AheadCase{"CarSeed1", "Car", 1}, AheadCase{"CarSeed2", "Car", 2},
                                           AheadCase{"CarSeed3", "Car", 3}, AheadCase{"CarSeed4", "Car", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight cars on the circle arena for 30 s of a fight, every car killed once on the way:
// every bot keeps one decision loop, nothing reads as not-a-number, and every driver is
// alive with a car at the end.
TEST_F(BotTest, ShortFightWithDeathsKeepsEveryDriverWhole) {
    WriteLeague(7, 0.5f, 0.5f, 0.5f);
    Random::InitState(21);
    Arena();
    Steps(2);
    StartSession();
    std::vector<CarBehaviourScript*> drivers;
    for (const auto& root : world->Roots())
        for (CarBehaviourScript* d : root->GetComponentsInChildren<CarBehaviourScript>()) drivers.push_back(d);
    ASSERT_EQ(drivers.size(), 8u);
    for (int second = 0; second < 30; ++second) {
        Seconds(1.0);
        if (second < 8)
            if (CarController* car = drivers[size_t(second)]->CarController().Get()) car->Kill();
        for (CarBehaviourScript* d : drivers) {
            const Vector3 p = d->Position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d->GetGameObject().Name();
        }
    }
    for (CarBehaviourScript* d : drivers) {
        SCOPED_TRACE(d->GetGameObject().Name());
        EXPECT_FALSE(d->IsDead());
        ASSERT_TRUE(d->CarController());
        EXPECT_TRUE(d->CarController()->ModelReady());
        if (dynamic_cast<BotController*>(d)) {
            EXPECT_EQ(world->Routines().CountOf(d), 1u);
        }
        EXPECT_EQ(d->GetGameObject().GetComponentsInChildren<ModelController>().size(), 1u);
    }
}

} // namespace
} // namespace Crashmoor::Testing
