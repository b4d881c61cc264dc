// Scenes: loading one replaces the world's content; ChangeScene writes the save to disk and
// moves at the end of the frame; the game scene plays a fight and then goes to the menu.
#include "common/GameConstants.h"
#include "menus/FinishPanelUI.h"
#include "menus/MenuWindowsManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "session/GameManager.h"
#include "session/SceneLoader.h"
#include "support/SessionFixture.h"

namespace Crashmoor::Testing {
namespace {

class SceneLoaderTest : public SessionFixture {};

TEST_F(SceneLoaderTest, LoadingASceneReplacesEverythingAndAnUnknownOneNothing) {
    Saves::IsFirstLaunch(); // the menu opens as a menu
    world->CreateObject("Left over");
    ASSERT_TRUE(SceneLoader::LoadNow(*world, GameConstants::MENU_SCENE_NAME));
    EXPECT_EQ(world->Find("Left over"), nullptr);
    // The scene first; services the menu wakes (its music) make their own objects after it.
    ASSERT_GE(world->Roots().size(), 1u);
    EXPECT_EQ(world->Roots()[0]->Name(), GameConstants::MENU_SCENE_NAME);
    EXPECT_EQ(world->GetOrCreateSystem<SceneLoader>().CurrentScene(), GameConstants::MENU_SCENE_NAME);
    EXPECT_FALSE(SceneLoader::LoadNow(*world, "NoSuchScene"));
    EXPECT_NE(MenuWindowsManager::Current().Get(), nullptr);
    EXPECT_EQ(world->GetOrCreateSystem<SceneLoader>().CurrentScene(), GameConstants::MENU_SCENE_NAME);
}

TEST_F(SceneLoaderTest, ChangeSceneSavesAndMovesAtTheEndOfTheFrame) {
    Saves::IsFirstLaunch();
    ASSERT_TRUE(SceneLoader::LoadNow(*world, GameConstants::MENU_SCENE_NAME));
    Frames(1);
    Ref<MenuWindowsManager> menu = MenuWindowsManager::Current();
    ASSERT_TRUE(menu);
    Saves::AddCoins(5);
    ASSERT_TRUE(PlayerPrefs::HasPendingWrites());
    GameManager::ChangeScene(GameConstants::GAME_SCENE_NAME);
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites()) << "the store is written before the scene changes";
    EXPECT_TRUE(menu) << "nothing moves before the frame ends";
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(world->GetOrCreateSystem<SceneLoader>().CurrentScene(), GameConstants::GAME_SCENE_NAME);
    const Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    EXPECT_TRUE(container && container->GameSessionObject()) << "the game scene starts a fight at once";
}

TEST_F(SceneLoaderTest, TheGameSceneGoesToTheMenuWhenItsFightEnds) {
    Saves::IsFirstLaunch();
    ASSERT_TRUE(SceneLoader::LoadNow(*world, GameConstants::GAME_SCENE_NAME));
    Frames(2);
    Tap();
    Frames(2);
    ASSERT_TRUE(GameManager::Current());
    GameManager::Current()->LevelCompleteCall();
    Frames(1);
    FinishPanelUI* panel = world->FindObjectOfType<FinishPanelUI>();
    ASSERT_NE(panel, nullptr);
    panel->Button_SkipAdd();
    Frames(3);
    EXPECT_EQ(world->GetOrCreateSystem<SceneLoader>().CurrentScene(), GameConstants::MENU_SCENE_NAME);
    ASSERT_TRUE(MenuWindowsManager::Current());
    EXPECT_EQ(MenuWindowsManager::Current()->CurrentWindow(), MenuWindow::Main);
    EXPECT_EQ(Saves::LoadRoundIndex(), 1);
}

} // namespace
} // namespace Crashmoor::Testing
