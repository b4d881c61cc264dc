// The menu's start (first launch, an unpaid round, a completed league), its windows, the
// start of a fight and the developer coin key.
#include "ads/AdsManager.h"
#include "menus/LeaguesListWindow.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/input/KeyCode.h"

namespace Crashmoor::Testing {
namespace {

struct StartCase {
    const char* name;
    bool firstLaunch;
    int stage;         // rounds done in league 0
    int pendingPlace;  // place of a round left unpaid (0: none)
    bool fight;        // the menu went straight into a fight
    int coins;
    int league;
    int stageAfter;
};

class MenuWindowsManagerTest : public MenuTest {};

TEST_F(MenuWindowsManagerTest, WhatTheMenuSettlesWhenItOpens) {
    // League 0 pays 600 / 400 / 200 / 50 a round (the first round reward ever doubled) and
    // 1500 / 1000 / 500 / 100 a league; with no standings stored the player is last (8th).
    const StartCase cases[] = {
        {"first launch", true, 0, 0, true, 0, 0, 0},
        {"nothing pending", false, 1, 0, false, 0, 0, 1},
        {"an unpaid second place", false, 0, 2, false, 800, 0, 1},
        {"a completed league", false, 3, 0, false, 100, 1, 0},
        {"the last round left unpaid", false, 2, 1, false, 1300, 1, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        if (!c.firstLaunch) NotFirstLaunch();
        PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, c.stage);
        if (c.pendingPlace > 0) Saves::SavePlayerPlace(c.pendingPlace);
        MenuWindowsManager* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(FightRunning(), c.fight);
        EXPECT_EQ(menu->IsGameScene(), c.fight);
        EXPECT_EQ(menu->CurrentWindow(), c.fight ? MenuWindow::Inactive : MenuWindow::Main);
        EXPECT_EQ(Saves::LoadCoins(), c.coins);
        EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), c.league);
        EXPECT_EQ(Saves::LoadRoundIndex(), c.stageAfter);
        // Opening the menu again settles nothing twice.
        if (!c.fight) {
            OpenMenu();
            EXPECT_EQ(Saves::LoadCoins(), c.coins);
            EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), c.league);
        }
    }
}

TEST_F(MenuWindowsManagerTest, OneWindowAtATime) {
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto live = [](const auto& window) { return window && window->GetGameObject().IsLive(); };
    EXPECT_TRUE(live(menu->MenuUI()));
    EXPECT_FALSE(live(menu->LeaguesList()));
    menu->MenuUI()->Button_Leagues();
    EXPECT_EQ(menu->CurrentWindow(), MenuWindow::LeaguesList);
    EXPECT_FALSE(live(menu->MenuUI()));
    EXPECT_TRUE(live(menu->LeaguesList()));
    menu->LeaguesList()->Button_Next();
    EXPECT_TRUE(live(menu->MenuUI()));
    EXPECT_FALSE(live(menu->LeaguesList()));
    menu->MenuUI()->Button_Hangar();
    EXPECT_TRUE(live(menu->HangarWindow()));
    EXPECT_FALSE(live(menu->MenuUI()));
    // Main while Main is open: nothing happens with the check, a close and reopen without it.
    menu->ChangeWindow(MenuWindow::Main, true);
    menu->MenuUI()->GetGameObject().SetActive(false);
    menu->ChangeWindow(MenuWindow::Main, true);
    EXPECT_FALSE(live(menu->MenuUI()));
    menu->ChangeWindow(MenuWindow::Main, false);
    EXPECT_TRUE(live(menu->MenuUI()));
}

TEST_F(MenuWindowsManagerTest, PlayStartsOneFightAndTheMenuComesBackWhenItEnds) {
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    for (int fight = 0; fight < 2; ++fight) {
        SCOPED_TRACE(fight);
        menu->MenuUI()->Button_Play();
        ASSERT_TRUE(FightRunning());
        GameObject* session = container->GameSessionObject().Get();
        // Play again, and a start from code, while the fight runs: still the same fight.
        menu->MenuUI()->Button_Play();
        menu->StartGame();
        EXPECT_EQ(container->GameSessionObject().Get(), session);
        EXPECT_EQ(world->FindObjectsOfType<GameManager>().size(), 1u);
        EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Inactive);
        EXPECT_TRUE(menu->IsGameScene());
        EndRoundNow();
        Panel()->Button_SkipAdd();
        Frames(3);
        EXPECT_FALSE(FightRunning());
        EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);
        EXPECT_FALSE(menu->IsGameScene());
        // The menu listens to the end of fights once, however many it starts (the ad
        // coordinator it starts listens once too).
        EXPECT_EQ(container->OnSessionEndedEvent.Count(), AdsManager::Current() ? 2u : 1u);
    }
}

TEST_F(MenuWindowsManagerTest, TheCoinKeyWorksOnlyWithTheTestButtonsOn) {
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_FALSE(menu->UseTestButtons()) << "the game's own menu has them off";
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        menu->TEST_SetUseTestButtons(on);
        const int before = Saves::LoadCoins();
        input->Tap(KeyCode::M);
        Frames(2);
        EXPECT_EQ(Saves::LoadCoins() - before, on ? MenuWindowsManager::TEST_COINS_PER_PRESS : 0);
    }
}

} // namespace
} // namespace Crashmoor::Testing
