// The rewarded ad on the real finish screen and the interstitial after a league's last fight,
// in the real menu scene: the watch button pays the round once more, exactly once, whatever
// the ad does; offline the finish screen's no-connection window explains and closes the panel.
#include "ads/AdsManager.h"
#include "menus/FinishPanelUI.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "uikit/NoConnectionWindow.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class FinishScreenAdTest : public MenuTest {
protected:
    FinishScreenAdTest() {
        AdNetworks::Reset();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~FinishScreenAdTest() override {
        world.reset();
        AdNetworks::Reset();
        Application::SetReachabilityOverride(std::nullopt);
    }
    // A first launch goes straight into a fight; the finish panel opens when it ends.
    FinishPanelUI* FinishFirstFight() {
        FinishPanelUI::ConnectRewardedAds();
        OpenMenu();
        if (!FightRunning()) return nullptr;
        EndRoundNow();
        Frames(60); // the rewarded ad has loaded meanwhile
        return Panel();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

struct WatchCase {
    const char* name;
    AdRewardTiming reward;
    AdShowResult show;
    int coins; // 1200 for the first round (its reward doubled), 600 more for a watched ad
};

TEST_F(FinishScreenAdTest, WatchingPaysTheRoundOnceMoreExactlyOnce) {
    const WatchCase cases[] = {
        {"reward before close", AdRewardTiming::BeforeClose, AdShowResult::Opened, 1800},
        {"reward after close", AdRewardTiming::AfterClose, AdShowResult::Opened, 1800},
        {"reward twice", AdRewardTiming::Twice, AdShowResult::Opened, 1800},
        {"no reward", AdRewardTiming::Never, AdShowResult::Opened, 1200},
        {"show fails", AdRewardTiming::BeforeClose, AdShowResult::Failed, 1200},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        AdNetworks::Reset();
        FinishPanelUI* panel = FinishFirstFight();
        ASSERT_NE(panel, nullptr);
        AdKindScript& script = AdNetworks::First().Script().Of(AdKind::Rewarded);
        script.reward = c.reward;
        script.show = c.show;
        script.showSeconds = 2.0;
        ASSERT_TRUE(Live(panel->WatchButton()));
        panel->Button_WatchAdd();
        panel->Button_WatchAdd();
        Seconds(12.0);
        EXPECT_EQ(Saves::LoadCoins(), c.coins);
        EXPECT_FALSE(FightRunning()) << "the panel closed and the menu is back";
        EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Rewarded), 1u);
    }
}

TEST_F(FinishScreenAdTest, OfflineTheFinishScreensWindowExplainsAndThePanelCloses) {
    FinishPanelUI* panel = FinishFirstFight();
    ASSERT_NE(panel, nullptr);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    ASSERT_TRUE(Live(panel->WatchButton()));
    panel->Button_WatchAdd();
    Seconds(1.0);
    NoConnectionWindow* window = world->FindObjectOfType<NoConnectionWindow>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(FightRunning()) << "waits for the player";
    window->Button_Close();
    Seconds(1.0);
    EXPECT_FALSE(FightRunning());
    EXPECT_EQ(Saves::LoadCoins(), 1200) << "no ad, no second reward";
}

TEST_F(FinishScreenAdTest, InterstitialFollowsTheLeaguesLastFightOnly) {
    NotFirstLaunch();
    FinishPanelUI::ConnectRewardedAds();
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(AdsManager::Current());
    EXPECT_EQ(AdNetworks::First().CountCalls("initialize", AdKind::Banner), 1u) << "the menu starts the ads";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        menu->MenuUI()->Button_Play();
        ASSERT_TRUE(FightRunning());
        EndRoundNow();
        Panel()->Button_SkipAdd();
        Seconds(0.5);
        if (LeagueRewardPanel* reward = RewardPanel(); reward && reward->GetGameObject().IsLive()) reward->Button_Claim();
        Seconds(1.0);
        ASSERT_FALSE(FightRunning());
        EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Interstitial), round == 2 ? 1u : 0u);
        Seconds(6.0);
    }
}

} // namespace
} // namespace Crashmoor::Testing
