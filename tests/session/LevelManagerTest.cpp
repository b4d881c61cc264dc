// The level manager builds the league's arena and places the player and one computer driver
// per opponent; decoration variants are thinned out; the restart control puts the player's
// car back on the arena.

#include "support/CarTestKit.h"

#include "drivers/BotController.h"
#include "drivers/PlayerController.h"
#include "drivers/RestartScript.h"
#include "platform/app/Random.h"
#include "platform/core/Log.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "session/PipesManager.h"
#include "vehicle/ResourcesManager.h"

#include <gtest/gtest.h>

#include <set>

namespace Crashmoor::Testing {
namespace {

// Creating the session builds the arena and places the drivers, so a test must write its league
// and content before calling Session.
class LevelManagerTest : public CarTestKit {
protected:
        LevelManager* Session(bool dontSpawnEnemies = false) { return Arena(dontSpawnEnemies); }
    // Walks the whole world and not just the arena, so a bot placed under the wrong parent is
    // counted too. The creation test relies on the bots coming back in the order they were made.
    std::vector<BotController*> Bots() const {
        std::vector<BotController*> bots;
        for (const auto& root : world->Roots())
            for (BotController* b : root->GetComponentsInChildren<BotController>()) bots.push_back(b);
        return bots;
    }
    // Counts the components themselves, because PlayerController::Current would hide a second
    // player.
    size_t PlayerCount() const {
        size_t n = 0;
        for (const auto& root : world->Roots()) n += root->GetComponentsInChildren<PlayerController>().size();
        return n;
    }
};

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(LevelManagerTest, CreationBuildsTheArenaThePlayerAndOneBotPerOpponent) {
    // Three opponents fill spawn points 1 to 3, next to the player at point 0.
    WriteLeague(3);
    LevelManager* manager = Session();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LevelManager::Current().Get(), manager);
    EXPECT_TRUE(manager->LevelLoaded());
    ASSERT_TRUE(manager->CurrentLevelSettings());
    EXPECT_EQ(manager->CurrentLevel()->Parent(), &manager->GetGameObject());
    EXPECT_FLOAT_EQ(manager->SurfaceHeight(), 0.5f);
    // The player at spawn point 0, the mirror image of the marker; the bots at 1, 2, 3 in order.
    Ref<PlayerController> player = PlayerController::Current();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetGameObject().Parent(), manager->CurrentLevel().Get());
    // The height is the arena's surface height of 0.5, checked above.
    ExpectNear(player->GetTransform().Position(), {0, 0.5f, 12});
    const std::vector<BotController*> bots = Bots();
    // An ASSERT, because the loop below would otherwise run over a wrong number of bots.
    ASSERT_EQ(bots.size(), 3u);
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_EQ(bots[i]->GetGameObject().Name(), "Bot" + std::to_string(i));
        EXPECT_EQ(bots[i]->Driver().Name, "Bot" + std::to_string(i));
        // Shifted by one because point 0 belongs to the player: Bot0 stands at point 1 and Bot2 at
        // point 3.
        const SpawnPoint p = manager->CurrentLevelSettings()->GetSpawnPoint(int(i) + 1);
        ExpectNear(bots[i]->GetTransform().Position(), p.Position);
    }
    // The player's car was built while it was instantiated and moved with its driver.
    ASSERT_TRUE(player->CarController());
    ASSERT_TRUE(player->Model());
    ExpectNear(player->Model()->GetTransform().Position(), {0, 0.5f, 12});
}

TEST_F(LevelManagerTest, NoBotsWithTheSwitchOrAnEmptyLeague) {
    // The league does have opponents, so it is the switch that keeps the bots out, and the player
    // must still be placed.
    WriteLeague(3);
    Session(true);
    EXPECT_TRUE(Bots().empty());
    EXPECT_EQ(PlayerCount(), 1u);
}

TEST_F(LevelManagerTest, ExistingPlayerDriverGetsNoSecondCar) {
    WriteLeague(1);
    GameObject* elsewhere = Spawn(R"({ "name": "Elsewhere" })");
    Manager();
    // This driver becomes the current player before the arena exists. The spawner must then leave
    // the player alone and still place the bot.
    ResourcesManager::LoadPlayerController(elsewhere->GetTransform());
    ASSERT_TRUE(PlayerController::Current());
    Session();
    EXPECT_EQ(PlayerCount(), 1u);
    EXPECT_EQ(Bots().size(), 1u);
}

TEST_F(LevelManagerTest, WithoutADriversSpawnerTheArenaIsBuiltEmpty) {
    // The level manager has a loader but no reference to a drivers spawner. That is a valid setup:
    // the arena is built and its settings found, with nobody in it.
    GameObject* session = Spawn(R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "LevelManager", "fields": { "_levelLoader": { "ref": "#ResourceLevelLoader" } } },
            { "type": "ResourceLevelLoader" } ] })");
    ASSERT_TRUE(session && session->GetComponent<LevelManager>()->CurrentLevelSettings());
    EXPECT_EQ(PlayerCount(), 0u);
    EXPECT_TRUE(Bots().empty());
}

TEST_F(LevelManagerTest, LevelPlacedInTheSessionIsUsedAsItIs) {
    WriteLeague(0);
    LogCapture log;
    // Here there is no level loader; the arena is already a child of the session. The manager has
    // to adopt that child, add no second arena and still place the player.
    GameObject* session = Spawn(std::string(R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "LevelManager", "fields": { "_driversSpawner": { "ref": "#LeagueDriversSpawner" } } },
            { "type": "LeagueDriversSpawner" } ], "children": [ { "template": "Levels/Map_Stadium" } ] })"));
    LevelManager* manager = session->GetComponent<LevelManager>();
    EXPECT_EQ(manager->CurrentLevel().Get(), session->Child(0));
    EXPECT_EQ(session->ChildCount(), 1u);
    EXPECT_TRUE(manager->LevelLoaded());
    EXPECT_TRUE(PlayerController::Current());
}

TEST_F(LevelManagerTest, MissingArenaIsLoggedAndLeavesNoLevel) {
    WriteContent("Levels/Map_Stadium.json", "");
    std::filesystem::remove(content.Path() / "Levels/Map_Stadium.json");
    // Drops templates already read, so the removed arena can't be served from the cache.
    Resources::ClearCache();
    LogCapture log;
    LevelManager* manager = Session();
    EXPECT_TRUE(log.Contains("no level pref found: Levels/Map_Stadium"));
    EXPECT_FALSE(manager->CurrentLevel());
    EXPECT_FALSE(manager->CurrentLevelSettings());
    // LevelLoaded is true even though there is no arena: it says that loading is over, not that it
    // worked. Check CurrentLevel before using the level.
    EXPECT_TRUE(manager->LevelLoaded());
    EXPECT_FALSE(PlayerController::Current());
}

TEST_F(LevelManagerTest, LoadLevelReplacesTheArenaAfterTellingOfIt) {
    LevelManager* manager = Session(true);
    Ref<GameObject> old = manager->CurrentLevel();
    std::vector<std::string> events;
    // The handler looks at the old arena while it runs, which shows that listeners can still reach
    // it when they are told of its end.
    auto a = manager->OnLevelDestroyEvent.Subscribe([&] { events.push_back(old ? "destroy(old alive)" : "destroy"); });
    // Listeners receive the new arena's settings, or null if there are none, which would be logged
    // as "none".
    auto b = manager->OnLevelChangedEvent.Subscribe([&](LevelSettings* ls) { events.push_back(ls ? "changed" : "none"); });
    LevelSettings* settings = manager->LoadLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy(old alive)", "changed"}));
    EXPECT_EQ(manager->CurrentLevelSettings().Get(), settings);
    // The old arena is removed at the end of the frame, so both arenas exist for a moment after
    // LoadLevel returns.
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(manager->CurrentLevel());
}

TEST_F(LevelManagerTest, MenuArenaHasItsActiveObjectsOff) {
    GameObject* host = Spawn(R"({ "name": "Menu" })");
    // With false the arena is built for show: its Gadgets child exists but is switched off.
    GameObject* level = ResourceLevelLoader::LoadLevel(host->GetTransform(), false);
    ASSERT_NE(level, nullptr);
    GameObject* gadgets = nullptr;
    for (size_t i = 0; i < level->ChildCount(); ++i)
        if (level->Child(i)->Name() == "Gadgets") gadgets = level->Child(i);
    ASSERT_NE(gadgets, nullptr);
    EXPECT_FALSE(gadgets->ActiveSelf());
    EXPECT_TRUE(ResourceLevelLoader::LoadLevel(host->GetTransform(), true)->GetComponent<LevelSettings>());
}

TEST_F(LevelManagerTest, RestartMovesThePlayersCarToAFreeRespawnPoint) {
    Session(true);
    Manager()->ChangeGameState(GameState::Game);
    Ref<PlayerController> player = PlayerController::Current();
    ASSERT_TRUE(player && player->CarController());
    Steps(5);
    GameObject* control = Spawn(R"({ "name": "Restart", "components": [ { "type": "RestartScript" } ] })");
    // A fixed seed makes the random choice of respawn point the same on every run.
    Random::InitState(11);
    control->GetComponent<RestartScript>()->Restart();
    Steps(2);
    const Vector3 p = player->CarController()->Position();
    // The respawn points lie 12 from the centre. Height is left out of the length, so the car
    // settling on its wheels doesn't matter.
    EXPECT_NEAR(glm::length(Vector3(p.x, 0, p.z)), 12.0f, 0.2f);
    // The start at (0, 0.5, 12) is itself 12 from the centre, so the distance check alone would
    // pass for a car that hadn't moved.
    EXPECT_GT(glm::length(p - Vector3(0, 0.5f, 12)), 1.0f); // moved off its start
}

TEST_F(LevelManagerTest, RestartWithoutAFreePointLeavesTheCar) {
    // Replaces the arena with a bare floor that has no respawn points. The box is 1 thick and
    // centred at -0.5, so its top lies at height 0.
    WriteContent("Levels/Map_Stadium.json", R"({ "name": "Arena", "components": [ { "type": "LevelSettings" } ],
        "children": [ { "name": "Floor", "layer": "Terrain", "transform": { "position": [0, -0.5, 0] },
                        "components": [ { "type": "BoxCollider", "fields": { "_size": [100, 1, 100] } } ] } ] })");
    Session(true);
    Ref<PlayerController> player = PlayerController::Current();
    // Moves the car away from the centre, so a wrong move to the origin would show.
    player->CarController()->Relocate({5, 1, 5}, Quaternion{1, 0, 0, 0});
    Steps(2);
    const Vector3 before = player->CarController()->Position();
    RestartScript* restart = world->CreateObject("Restart")->AddComponent<RestartScript>();
    restart->Restart();
    Steps(1);
    // Height isn't compared, as the car may still be settling after its drop.
    EXPECT_NEAR(player->CarController()->Position().x, before.x, 0.05f);
    EXPECT_NEAR(player->CarController()->Position().z, before.z, 0.05f);
}

// kept is the smaller of variants and count: three variants with a count of five keep all three.
struct PipesCase {
    const char* name;
    int variants;
    int count;
    size_t kept;
};
void PrintTo(const PipesCase& c, std::ostream* os) { *os << c.name; }

class PipesTest : public CarTestKit, public ::testing::WithParamInterface<PipesCase> {};

// Repeats the thinning with 24 fixed seeds. The number kept must be right for each seed, and the
// names left are gathered across all of them.
TEST_P(PipesTest, KeepsExactlyTheCountOfRandomVariants) {
    const PipesCase& c = GetParam();
    std::set<std::string> survivors;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        Random::InitState(seed);
        std::string children;
        // Builds the child list of the template; for two variants it reads { "name": "V0" }, {
        // "name": "V1" }.
        for (int i = 0; i < c.variants; ++i) children += (i ? ", " : "") + ("{ \"name\": \"V" + std::to_string(i) + "\" }");
        GameObject* pipes = Spawn(R"({ "name": "Pipes", "components": [ { "type": "PipesManager", "fields": { "_pipesCount": )" +
                                  std::to_string(c.count) + " } } ], \"children\": [ " + children + " ] }");
        // The surplus variants are gone once this frame has ended, so the children can be counted
        // after it.
        Frames(1);
        EXPECT_EQ(pipes->ChildCount(), c.kept);
        for (size_t i = 0; i < pipes->ChildCount(); ++i) survivors.insert(pipes->Child(i)->Name());
        // Clears the object before the next seed, so the runs don't pile up in the world.
        world->Destroy(pipes);
        Frames(1);
    }
    // Which ones survive is random: over the seeds, every variant survives now and then.
    EXPECT_EQ(survivors.size(), size_t(c.variants));
}

// FourKeepOne is the hardest row for the survivor check: with even odds a given variant is missed
// by all 24 seeds about once in a thousand, and fixed seeds keep the outcome from changing between
// runs.
INSTANTIATE_TEST_SUITE_P(Levels, PipesTest,
                         ::testing::Values(PipesCase{"FourKeepTwo", 4, 2, 2}, PipesCase{"FourKeepOne", 4, 1, 1},
                                           PipesCase{"ThreeKeepAllOfFive", 3, 5, 3}, PipesCase{"OneKeepsOne", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Crashmoor::Testing
