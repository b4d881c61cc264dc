// The fight's and the leagues' authored content passes the content check and holds what
// the game needs.
#include "common/GameConstants.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "session/LevelManager.h"
#include "session/RoundTimer.h"
#include "session/SessionTestKit.h"
#include "vehicle/ResourcesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Checks the authored content through the same loaders the game uses: the content check, the
// session template, the shared effects and the registered creation orders. The fixture has already
// registered the game types and pointed Resources at the source content folder, so the templates
// read here are the authored ones. Templates are instantiated into the fixture's world, but no
// frame is run. The last test needs no fixture because it reads only constants.
TEST_F(SessionTest, SessionAndLeagueContentPassesTheContentCheck) {
    size_t files = 0;
    const ContentErrors errors = Resources::CheckAll(&files);
    // Guards against an empty pass: with no files found there would be no errors either, and the
    // loop below would check nothing.
    EXPECT_GT(files, 30u);
    for (const ContentError& e : errors) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Errors in
        // other content do not fail this test.
        const bool ours = e.file.rfind("Main/GameSessionObject", 0) == 0 || e.file.rfind("Scriptables/", 0) == 0;
        EXPECT_FALSE(ours) << e.Text();
    }
}

TEST_F(SessionTest, SessionTemplateHoldsTheManagerAndTheRoundTimer) {
    auto tpl = Resources::LoadTemplate("Main/GameSessionObject");
    ASSERT_TRUE(tpl);
    GameObject* session = Instantiate(*world, *tpl, nullptr);
    EXPECT_TRUE(session->GetComponent<GameManager>());
    EXPECT_TRUE(session->GetComponent<RoundTimer>());
}

// The effects the fight plays wherever it needs them, each in its own look from content.
TEST_F(SessionTest, SharedEffectsDrawInTheirLooks) {
    const std::pair<std::string_view, const char*> effects[] = {
        {ResourcesManager::CRUSH_EFFECT_PATH, "Effects/Particles/sparks"},
        {ResourcesManager::EXPLOSION_EFFECT_PATH, "Effects/Particles/explosion"},
        {ResourcesManager::SPAWN_EFFECT_PATH, "Effects/Particles/spawn_flash"}};
    for (const auto& [path, look] : effects) {
        auto tpl = Resources::LoadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        ParticleSystem* ps = Instantiate(*world, *tpl, nullptr)->GetComponentInChildren<ParticleSystem>();
        ASSERT_TRUE(ps && ps->LookAsset()) << path;
        EXPECT_EQ(ps->LookAsset()->AssetPath(), look) << path;
    }
}

// The game manager prepares before the level manager, which builds the arena before any other
// session component runs its creation step.
TEST_F(SessionTest, SessionComponentsRegisterTheirCreationOrder) {
    const ComponentType* manager = ComponentRegistry::Find("GameManager");
    const ComponentType* level = ComponentRegistry::Find("LevelManager");
    const ComponentType* timer = ComponentRegistry::Find("RoundTimer");
    ASSERT_TRUE(manager && level && timer);
    EXPECT_EQ(level->type, std::type_index(typeid(LevelManager)));
    // Together with the next check this puts both orders below 0: manager, then level, then
    // everything left at 0.
    EXPECT_LT(manager->executionOrder, level->executionOrder);
    EXPECT_LT(level->executionOrder, 0) << "the other session components keep order 0";
    EXPECT_EQ(timer->executionOrder, 0);
    // The order is also looked up by C++ type, and that lookup must agree with the named
    // registration.
    EXPECT_EQ(ExecutionOrder::Of(typeid(GameManager)), manager->executionOrder);
    EXPECT_EQ(ExecutionOrder::Of(typeid(LevelManager)), level->executionOrder);
}

} // namespace

TEST(GameConstants, DefaultCarBoxIsTwoByOneBySixMetres) {
    EXPECT_EQ(GameConstants::DefaultCarBounds.Size(), Vector3(2.0f, 1.0f, 6.0f));
    EXPECT_EQ(GameConstants::DefaultCarBounds.center, Vec3::Zero);
    // The mask has one bit per car, at the enum's value: 8 is 1 << 3, so the default car must keep
    // the value 3.
    EXPECT_EQ(1 << static_cast<int>(GameConstants::DefaultPlayerCar), 8) << "the bought-car mask of a fresh installation";
}
