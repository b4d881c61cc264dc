// The finish panel: the round is paid once whatever is pressed, the skip button waits three
// seconds, the league reward panel closes the league's last round, and the fight ends only
// after it.
#include "audio/AudioManager.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Crashmoor::Testing {
namespace {

enum class Press { Skip, Watch, ShowAgain };
// None sets no provider at all, while Fails sets one that promises a video and then closes without
// a reward.
enum class Ad { None, Rewards, RewardsTwice, Fails };

struct PayCase {
    const char* name;
    std::vector<Press> presses;
    Ad ad;
    int coins; // first place in a league paying 200 high: 600, the first round reward doubled
};

class FinishPanelUITest : public MenuTest {
protected:
    void UseAd(Ad ad) {
        if (ad == Ad::None) return;
        // `ad` is captured by value because the provider is called long after this function has
        // returned. Both callbacks run inside the call, so the outcome is settled when
        // Button_WatchAdd returns.
        FinishPanelUI::SetRewardedAdProvider([] { return true; }, [ad](std::function<void()> rewarded, std::function<void()> closed) {
            if (ad == Ad::Rewards || ad == Ad::RewardsTwice) rewarded();
            // The repeated reward arrives before the close, when the panel has already been told
            // once; it must add nothing, so the total stays 1800.
            if (ad == Ad::RewardsTwice) rewarded();
            closed();
        });
    }
};

TEST_F(FinishPanelUITest, TheRoundIsPaidOnceWhateverIsPressed) {
    // A plain finish gives 600 x 2 = 1200, and a video watched to its reward brings the total to
    // 1800. The first press settles it: skip, then watch stays at 1200 even with a video ready,
    // and watch, then skip stays at 1800.
    const PayCase cases[] = {
        {"skip", {Press::Skip}, Ad::None, 1200},
        {"skip twice", {Press::Skip, Press::Skip}, Ad::None, 1200},
        {"skip, then watch", {Press::Skip, Press::Watch}, Ad::Rewards, 1200},
        {"watch with no ads", {Press::Watch}, Ad::None, 1200},
        {"watch twice, then skip", {Press::Watch, Press::Watch, Press::Skip}, Ad::None, 1200},
        {"watch to the reward", {Press::Watch}, Ad::Rewards, 1800},
        {"watch, the ad hands the reward twice", {Press::Watch}, Ad::RewardsTwice, 1800},
        {"watch, then skip", {Press::Watch, Press::Skip}, Ad::Rewards, 1800},
        {"watch, the ad fails", {Press::Watch}, Ad::Fails, 1200},
        {"skip, shown again, skip", {Press::Skip, Press::ShowAgain, Press::Skip}, Ad::None, 1200},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        UseAd(c.ad);
        OpenMenu(); // a first launch: straight into a fight
        ASSERT_TRUE(FightRunning());
        EndRoundNow();
        FinishPanelUI* panel = Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->GetGameObject().IsLive());
        EXPECT_EQ(panel->PlayerPlace(), 1);
        // The methods are called directly with no frames between them, so the skip button's delay
        // does not matter and a second press arrives before the fight has closed.
        for (Press p : c.presses) {
            if (p == Press::Skip) panel->Button_SkipAdd();
            if (p == Press::Watch) panel->Button_WatchAdd();
            if (p == Press::ShowAgain) {
                // Hiding and showing the panel runs its opening again, which must not make the
                // round payable a second time.
                panel->GetGameObject().SetActive(false);
                panel->GetGameObject().SetActive(true);
            }
        }
        EXPECT_EQ(Saves::LoadCoins(), c.coins);
        EXPECT_EQ(Saves::LoadRoundIndex(), 1);
        // Only receives the out value; the check is on the returned flag, that the reward is saved
        // as claimed.
        int pending = -1;
        EXPECT_TRUE(Saves::IsPlayerRewardClaimed(pending));
        Frames(3);
        EXPECT_FALSE(FightRunning());
        // UseAd returns early for Ad::None, so a provider left from this case would still be there
        // for a later case without ads.
        FinishPanelUI::SetRewardedAdProvider(nullptr, nullptr);
    }
}

TEST_F(FinishPanelUITest, ShowsThePlacesRewardAndTheSkipButtonAfterThreeSeconds) {
    OpenMenu();
    EndRoundNow();
    FinishPanelUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Round reward of first place, without the first-reward doubling.
    Text* label = nullptr;
    // Hidden texts of the same name are passed over; if several are live, the last one found is
    // used.
    for (Text* t : world->FindObjectsOfType<Text>())
        if (t->GetGameObject().Name() == "Value" && t->GetGameObject().IsLive()) label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "600");
    EXPECT_FALSE(Live(panel->SkipButton()));
    EXPECT_FALSE(Live(panel->WatchButton())) << "no rewarded video can be shown";
    Frames(170); // 2.9 s
    EXPECT_FALSE(Live(panel->SkipButton()));
    // 170 + 10 = 180 frames of 1/60 s, which reaches the three seconds.
    Frames(10);
    EXPECT_TRUE(Live(panel->SkipButton()));
    EXPECT_EQ(Saves::LoadCoins(), 0) << "nothing is paid before a press";
}

TEST_F(FinishPanelUITest, TheWatchButtonIsOfferedOnlyWhenAVideoCanBeShown) {
    for (const bool canShow : {false, true}) {
        SCOPED_TRACE(canShow ? "a video can be shown" : "no video");
        FreshGame();
        // Closing without a reward is enough here, as the watch button is looked at but not
        // pressed.
        FinishPanelUI::SetRewardedAdProvider([canShow] { return canShow; }, [](std::function<void()>, std::function<void()> closed) { closed(); });
        OpenMenu();
        EndRoundNow();
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Live(Panel()->WatchButton()), canShow);
    }
}

TEST_F(FinishPanelUITest, AfterTheLeaguesLastRoundTheLeagueRewardComesBeforeTheMenu) {
    NotFirstLaunch();
    // Written before the menu opens, so the round played next is the third and last of the league.
    PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, 2); // two of three rounds done
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    menu->MenuUI()->Button_Play();
    ASSERT_TRUE(FightRunning());
    EndRoundNow();
    Panel()->Button_SkipAdd();
    EXPECT_EQ(Saves::LoadCoins(), 1200);
    Frames(3);
    LeagueRewardPanel* reward = RewardPanel();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->GetGameObject().IsLive());
    // Everyone ended on 0 points, the player first among equals: first place pays 3 x 500.
    EXPECT_EQ(reward->PlayerPlace(), 1);
    // Two seconds with no press: the fight must not close by itself, and the league number must
    // not move before the claim.
    Frames(120);
    EXPECT_TRUE(FightRunning()) << "the fight waits for the claim";
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 0);
    reward->Button_Claim();
    // The second claim must pay nothing: 1200 for the round + 1500 for the league = 2700, where
    // paying twice would give 4200.
    reward->Button_Claim();
    EXPECT_EQ(Saves::LoadCoins(), 2700);
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 1);
    EXPECT_EQ(Saves::LoadRoundIndex(), 0);
    Frames(3);
    EXPECT_FALSE(FightRunning());
    EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    // Checked again once the fight has closed, to show that closing it pays nothing more.
    EXPECT_EQ(Saves::LoadCoins(), 2700);
}

TEST_F(FinishPanelUITest, BeforeTheLastRoundTheMenuComesBackAtOnce) {
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    menu->MenuUI()->Button_Play();
    EndRoundNow();
    Panel()->Button_SkipAdd();
    Frames(3);
    EXPECT_FALSE(FightRunning());
    EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    // One round counted and the league unchanged; after a league's last round the index would be
    // back at 0 and the league number one higher.
    EXPECT_EQ(Saves::LoadRoundIndex(), 1);
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 0);
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// The victory sting plays at every finish, won or not. The label shows the place's base round
// reward.
TEST_F(FinishPanelUITest, TheVictoryStingPlaysAtEveryFinish) {
    struct PlaceCase {
        const char* name;
        int rivalPoints; // points given to one opponent before the round ends
        int place;
        const char* label;
        MusicType music;
    };
    // With no points given all are level and the player is placed first. 500 points put one rival
    // ahead, which makes the player second and the label 400, with the same music.
    const PlaceCase cases[] = {
        {"a win", 0, 1, "600", MusicType::Victory},
        {"second", 500, 2, "400", MusicType::Victory},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        // Clears the audio state before the menu opens, so the music read at the end comes from
        // this case.
        AudioManager::TEST_Reset();
        OpenMenu();
        Frames(2);
        Tap();
        Frames(2);
        ASSERT_TRUE(GameManager::Current());
        // Must come before LevelCompleteCall, as the places are settled when the round ends.
        if (c.rivalPoints > 0) HitsTable::Instance()->FindParticipant(0)->Score = c.rivalPoints;
        GameManager::Current()->LevelCompleteCall();
        Frames(1);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Panel()->PlayerPlace(), c.place);
        Text* label = nullptr;
        for (Text* t : world->FindObjectsOfType<Text>())
            if (t->GetGameObject().Name() == "Value" && t->GetGameObject().IsLive()) label = t;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), c.label);
        ASSERT_TRUE(AudioManager::GetCurrent());
        EXPECT_EQ(AudioManager::GetCurrent()->PlayingMusicType(), c.music);
    }
}

} // namespace
} // namespace Crashmoor::Testing
