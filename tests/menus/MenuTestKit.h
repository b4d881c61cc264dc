#pragma once
// Helpers for the menus' tests: the real menu scene in a fresh world, a fight started from it
// and brought to its end at once, and the windows of that fight.

#include "common/GameConstants.h"
#include "menus/FinishPanelUI.h"
#include "menus/LeagueRewardPanel.h"
#include "menus/MenuWindowsManager.h"
#include "menus/WindowsManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LeagueSettings.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/SceneLoader.h"
#include "support/SessionFixture.h"

namespace Crashmoor::Testing {

class MenuTest : public SessionFixture {
protected:
    MenuTest() { FinishPanelUI::SetRewardedAdProvider(nullptr, nullptr); }
    ~MenuTest() override { FinishPanelUI::SetRewardedAdProvider(nullptr, nullptr); }

    // A new world over an empty save, as a fresh installation starts.
    void FreshGame() {
        world.reset();
        PlayerPrefs::UseMemory();
        Saves::TEST_ResetCaches();
        world = std::make_unique<World>();
        world->GetOrCreateSystem<InputSystem>();
    }
    // A save that has seen the menu before, so opening it does not go straight into a fight.
    static void NotFirstLaunch() { Saves::IsFirstLaunch(); }

    MenuWindowsManager* OpenMenu() {
        EXPECT_TRUE(SceneLoader::LoadNow(*world, GameConstants::MENU_SCENE_NAME));
        Frames(1);
        return MenuWindowsManager::Current().Get();
    }
    static bool FightRunning() {
        const Ref<GameSessionContainer> c = GameSessionContainer::Instance();
        return c && c->GameSessionObject();
    }
    // Starts the running fight with a tap and ends its round at once (every driver at 0
    // points: the player ranks first).
    void EndRoundNow() {
        Frames(2);
        Tap();
        Frames(2);
        ASSERT_TRUE(GameManager::Current());
        ASSERT_EQ(GameManager::Current()->GameState(), GameState::Game);
        GameManager::Current()->LevelCompleteCall();
        Frames(1);
    }
    FinishPanelUI* Panel() const { return world->FindObjectOfType<FinishPanelUI>(true); }
    LeagueRewardPanel* RewardPanel() const {
        FinishPanelUI* panel = Panel();
        return panel ? panel->LeagueRewardPanel().Get() : nullptr;
    }
    static bool Live(const Ref<GameObject>& o) { return o && o->IsLive(); }
};

} // namespace Crashmoor::Testing
