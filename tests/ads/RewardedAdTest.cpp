// Rewarded ads on the finish screen: every load and show outcome on each network, the reward's
// timing, the show timer, the offline window — what the player is paid, that the close action
// runs exactly once (after the reward), and that nothing is left waiting afterwards.
#include "ads/AdsTestKit.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// One scripted run of both networks and what the player must get from it. The second network's
// load delay is not listed, as it keeps the fixture's 0.5 s.
struct RewardCase {
    const char* name;
    AdLoadResult admobLoad;
    double admobDelay;
    AdLoadResult yandexLoad;
    AdShowResult show;
    double openDelay;
    AdRewardTiming reward;
    int rewards;           // what the player is paid
    double closeAfter;     // the close action runs no sooner than this after the request (s) ...
    double closeBefore;    // ... and no later than this
    const char* shownOn;   // the network whose ad reached the screen, "" for none
};

const RewardCase REWARD_CASES[] = {
    {"reward before close", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::BeforeClose, 1, 2.0, 3.0, "AdMob"},
    {"reward after close", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::AfterClose, 1, 2.0, 3.0, "AdMob"},
    {"reward twice", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::Twice, 1, 2.0, 3.0, "AdMob"},
    {"reward never", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::Never, 0, 2.0, 5.0, "AdMob"},
    {"first fails, second shows", AdLoadResult::Failure, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::BeforeClose, 1, 2.5, 4.0, "Yandex"},
    {"first has no fill, second shows", AdLoadResult::NoFill, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::AfterClose, 1, 2.5, 4.5, "Yandex"},
    {"both fail: ends at once", AdLoadResult::Failure, 0.5, AdLoadResult::Failure, AdShowResult::Opened, 0.0, AdRewardTiming::BeforeClose, 0, 0.5, 1.5, ""},
    {"first never answers: the timer ends it", AdLoadResult::NoAnswer, 0.5, AdLoadResult::Success, AdShowResult::Opened, 0.0, AdRewardTiming::BeforeClose, 0, 9.9, 10.3, ""},
    {"opens just after the timer", AdLoadResult::Success, 9.6, AdLoadResult::Success, AdShowResult::Opened, 0.6, AdRewardTiming::BeforeClose, 1, 12.0, 13.0, "AdMob"},
    {"show fails: ends at once", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Failed, 0.0, AdRewardTiming::BeforeClose, 0, 0.3, 1.0, ""},
    {"show silent: the timer ends it", AdLoadResult::Success, 0.5, AdLoadResult::Success, AdShowResult::Silent, 0.0, AdRewardTiming::BeforeClose, 0, 9.9, 10.3, ""},
};

class RewardPaths : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// Makes one request, follows it frame by frame until the close action runs, then waits on to catch
// anything that comes too late or twice.
TEST_P(RewardPaths, PaysWhatWasEarnedAndClosesOnce) {
    const RewardCase& c = GetParam();
    // Both networks get the same show behaviour, so a case differs between them in loading alone.
    for (AdNetworkScript* n : {&Admob(), &Yandex()}) {
        n->Of(AdKind::Rewarded).show = c.show;
        n->Of(AdKind::Rewarded).openDelay = c.openDelay;
        n->Of(AdKind::Rewarded).reward = c.reward;
    }
    Admob().Of(AdKind::Rewarded).load = c.admobLoad;
    Admob().Of(AdKind::Rewarded).loadDelay = c.admobDelay;
    Yandex().Of(AdKind::Rewarded).load = c.yandexLoad;

    AdsManager* manager = MakeManager();
    Frames(2); // requested while the ad is still loading
    // Taken before the request, because the manager replaces the handler once its ad has ended.
    // The later checks are about this one, not its successor.
    std::shared_ptr<RewardAdHandler> used = manager->RewardedAd();
    ASSERT_TRUE(used);
    Attempt a;
    const double requestedAt = Now();
    Request(*manager, a);
    std::string shownOn;
    // Gives up after 20 s, well beyond the latest allowed close of 13 s, so a missing close fails
    // the checks instead of looping for ever.
    for (int i = 0; i < 20 * 60 && a.closes == 0; ++i) {
        Frames(1);
        // Read on every frame, since the status turns to Disabled afterwards and no longer tells
        // which network showed the ad. The first network seen is kept.
        if (used->IsShown() && shownOn.empty()) shownOn = used->Status() == AdStatus::ShowAdMob ? "AdMob" : "Yandex";
    }
    Seconds(3.0); // late reports, retries, a second close

    EXPECT_EQ(a.rewards, c.rewards);
    EXPECT_EQ(a.closes, 1);
    if (c.rewards > 0) {
        // Comparing the whole log checks the order as well as the counts: even a reward reported
        // after the ad closed must reach the player before the close action.
        EXPECT_EQ(a.log, (std::vector<std::string>{"reward", "close"}));
    }
    EXPECT_GE(a.closedAt - requestedAt, c.closeAfter);
    EXPECT_LE(a.closedAt - requestedAt, c.closeBefore);
    EXPECT_EQ(shownOn, c.shownOn);
    // Nothing left waiting: the used handler is spent with its ad objects destroyed, a fresh
    // one is loading for the next request, and no timer of the coordinator still runs.
    EXPECT_EQ(used->Status(), AdStatus::Disabled);
    EXPECT_FALSE(used->AdMobElement());
    EXPECT_FALSE(used->YandexElement());
    ASSERT_TRUE(manager->RewardedAd());
    EXPECT_NE(manager->RewardedAd(), used);
    EXPECT_FALSE(manager->RewardedAd()->OrderedToShow());
    EXPECT_EQ(world->Routines().CountOf(manager), 0u);
    // Rewarded ads other than the one now loading must be destroyed. Banners and interstitials are
    // passed over, as they have lives of their own.
    for (const auto& ad : AdNetworks::First().LiveAds())
        if (ad->Kind() == AdKind::Rewarded && ad != manager->RewardedAd()->AdMobElement()) {
            EXPECT_TRUE(ad->IsDestroyed());
        }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "first fails, second
// shows" becomes "first_fails__second_shows". The names must also stay unique after the
// replacement.
INSTANTIATE_TEST_SUITE_P(Ads, RewardPaths, ::testing::ValuesIn(REWARD_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// The load never answers, so the show timer alone can end the request. The close must come between
// 9.8 and 10.3 s of real time, although game time stands still.
TEST_F(AdsTest, ShowTimerCountsRealTimeWhileTheGameIsPaused) {
    Admob().Of(AdKind::Rewarded).load = AdLoadResult::NoAnswer;
    AdsManager* manager = MakeManager();
    Frames(1);
    Attempt a;
    Request(*manager, a);
    Time::SetTimeScale(0.0f); // the finish screen or a lesson froze the game
    Seconds(9.8);
    EXPECT_EQ(a.closes, 0);
    Seconds(0.5);
    // The time scale is a static setting, so it is put back once the frozen stretch is over.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(a.closes, 1) << "a frozen game clock must not hold the player on the ad for ever";
    EXPECT_EQ(a.rewards, 0);
}

// The ad is loaded before the freeze; its 2 s on screen, the reward and the close must all get
// through while game time stands still.
TEST_F(AdsTest, AdShownWhilePausedStillPays) {
    AdsManager* manager = MakeManager();
    Seconds(1.0); // loaded
    Time::SetTimeScale(0.0f);
    Attempt a;
    Request(*manager, a);
    Seconds(3.0);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(a.rewards, 1);
    EXPECT_EQ(a.closes, 1);
}

TEST_F(AdsTest, LateReportsOfAnEndedAdChangeNothing) {
    AdsManager* manager = MakeManager();
    Seconds(1.0);
    Attempt a;
    Request(*manager, a);
    // Fetched right after the request, while the manager still holds this handler. After the ad
    // ends, the same call would return the replacement's ad.
    std::shared_ptr<SimulatedAd> shown = manager->RewardedAd()->AdMobElement();
    Seconds(3.0);
    ASSERT_EQ(a.closes, 1);
    ASSERT_TRUE(shown->IsDestroyed());
    // Callbacks the network had queued before the ad was destroyed.
    shown->RaiseRewarded();
    // Each of these reports would pay, close or fail a live request. The counts below must stay at
    // one.
    shown->RaiseClosed();
    shown->RaiseFailedToShow("late");
    Frames(2);
    EXPECT_EQ(a.rewards, 1);
    EXPECT_EQ(a.closes, 1);
}

// By the second request the first ad has run for 2 s and its replacement has loaded in 0.5 s.
// Separate attempts show that the first one's actions are not run again by the second ad.
TEST_F(AdsTest, EachRequestUsesItsOwnAdAndPaysOnce) {
    AdsManager* manager = MakeManager();
    Seconds(1.0);
    Attempt first, second;
    Request(*manager, first);
    Seconds(4.0);
    Request(*manager, second);
    Seconds(4.0);
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.rewards, 1);
    EXPECT_EQ(second.closes, 1);
    EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Rewarded), 2u);
}

TEST_F(AdsTest, OfflineShowsTheNoConnectionWindowAndClosesWhenThePlayerDoes) {
    AdsManager* manager = MakeManager();
    Seconds(1.0);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_TRUE(manager->CanShowReward()) << "offline the button leads to the no-connection window";
    Attempt a;
    Request(*manager, a);
    // Thirty seconds is far beyond the ten-second show timer, so the timer must not close a
    // request that is waiting on the window.
    Seconds(30.0);
    ASSERT_TRUE(manager->NoConnectionWindow());
    EXPECT_TRUE(manager->NoConnectionWindow()->ActiveSelf());
    EXPECT_EQ(a.closes, 0) << "the window waits for the player";
    EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Rewarded), 0u);
    // Switching the window object off is all the manager gets to see; it must notice this and run
    // the close action within two frames.
    manager->NoConnectionWindow()->SetActive(false); // the player closes it
    Frames(2);
    EXPECT_EQ(a.closes, 1);
    EXPECT_EQ(a.rewards, 0);
    Seconds(1.0);
    EXPECT_EQ(a.closes, 1);
}

// Both loads have failed by about 1.0 s, so the 5 s delay puts the reload at about 6.0 s. The
// checks fall at 1.5 s, 3.5 s and 7.5 s.
TEST_F(AdsTest, FailedRewardIsNotOfferedAndIsLoadedAgainLater) {
    Admob().Of(AdKind::Rewarded).load = AdLoadResult::NoFill;
    Yandex().Of(AdKind::Rewarded).load = AdLoadResult::NoFill;
    keys->_failedAdRetryDelay = 5.0f;
    AdsManager* manager = MakeManager();
    Seconds(1.5);
    EXPECT_FALSE(manager->CanShowReward()) << "the finish screen hides its watch-ad button";
    const size_t creates = AdNetworks::First().CountCalls("create", AdKind::Rewarded);
    Seconds(2.0);
    EXPECT_EQ(AdNetworks::First().CountCalls("create", AdKind::Rewarded), creates) << "no reload before the delay";
    // Changed before the reload starts, so the new ad loads on the first network by about 6.5 s.
    Admob().Of(AdKind::Rewarded).load = AdLoadResult::Success;
    Seconds(4.0);
    EXPECT_GT(AdNetworks::First().CountCalls("create", AdKind::Rewarded), creates);
    EXPECT_TRUE(manager->CanShowReward());
}

// With no answer from the network, nothing but the manager's destruction can end this request. The
// close action must still run, or whoever asked for the ad would wait for ever.
TEST_F(AdsTest, DestroyedCoordinatorEndsTheAttemptInProgress) {
    Admob().Of(AdKind::Rewarded).load = AdLoadResult::NoAnswer;
    AdsManager* manager = MakeManager();
    Frames(1);
    Attempt a;
    Request(*manager, a);
    world->Destroy(&manager->GetGameObject());
    Frames(2);
    EXPECT_EQ(a.closes, 1);
    EXPECT_FALSE(AdsManager::Current());
}

} // namespace
