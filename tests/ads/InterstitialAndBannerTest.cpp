// The interstitial after a league's last fight (armed by round, skipped offline, shown once,
// then replaced), the banner over both networks with its retries, the network's start-up,
// and which unit identifiers and requests reach each network.
#include "ads/AdsTestKit.h"

#include "progress/Saves.h"
#include "session/GameSessionContainer.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// ---- Interstitial ----------------------------------------------------------------------

struct RoundCase {
    int roundIndex; // rounds of the league already played (the league has 3)
    bool online;
    size_t shows;   // interstitial shows when the fight's session ends
};

// Runs one fight for a given number of rounds already played and a connection state; each case
// states how many interstitials must have been shown by the end.
class InterstitialByRound : public AdsTest, public ::testing::WithParamInterface<RoundCase> {};

// Raises the session events by hand, with no real fight: the start event arms the ad when the
// league's last round begins, and the end event spends the arming, showing the ad if the device is
// online.
TEST_P(InterstitialByRound, ShownAfterTheLeaguesLastFightWhenOnline) {
    const RoundCase& c = GetParam();
    ASSERT_EQ(Saves::GetCurrentLeague()->RoundsCount(), 3);
    for (int i = 0; i < c.roundIndex; ++i) Saves::IncreaseLeagueStage();
    AdsManager* manager = MakeManager();
    Seconds(1.0);
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->OnSessionStartEvent.Invoke();
    // With three rounds in the league, two already played means that the fight now starting is the
    // last. The case with three played is armed as well, so the rule is "at least two", not
    // "exactly two".
    EXPECT_EQ(manager->DelayedInterstitial(), c.roundIndex >= 2);
    // The connection drops after the arming and before the session ends, so the offline case is
    // armed like the online one and is refused at the moment of showing.
    if (!c.online) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    container->OnSessionEndedEvent.Invoke();
    // The arming is cleared at the end of the session in the offline case too, so it can't carry
    // over into a later fight.
    EXPECT_FALSE(manager->DelayedInterstitial());
    Seconds(4.0);
    EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Interstitial), c.shows);
    if (c.shows > 0) {
        // The first creation is the ad that was shown and the second is its replacement, which
        // must not inherit the order to show.
        EXPECT_EQ(AdNetworks::First().CountCalls("create", AdKind::Interstitial), 2u) << "a new one is prepared after it";
        ASSERT_TRUE(manager->Interstitial());
        EXPECT_FALSE(manager->Interstitial()->OrderedToShow());
    }
    // Checked in all cases: whether the ad was shown, refused or never armed, no routine of the
    // manager is left running.
    EXPECT_EQ(world->Routines().CountOf(manager), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ads, InterstitialByRound,
                         ::testing::Values(RoundCase{0, true, 0}, RoundCase{1, true, 0}, RoundCase{2, true, 1},
                                           RoundCase{3, true, 1}, RoundCase{2, false, 0}));

// The league stage stays at two rounds played through both fights, as when the player starts the
// last fight over. Each start event has to arm the ad again.
TEST_F(AdsTest, RestartedLastRoundArmsTheInterstitialAgain) {
    Saves::IncreaseLeagueStage();
    Saves::IncreaseLeagueStage();
    MakeManager();
    Seconds(1.0);
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    for (int fight = 0; fight < 2; ++fight) {
        container->OnSessionStartEvent.Invoke();
        container->OnSessionEndedEvent.Invoke();
        // The pause gives the ad time to be shown and closed and its replacement time to load;
        // without it the second fight might have nothing ready to show.
        Seconds(4.0);
    }
    EXPECT_EQ(AdNetworks::First().CountCalls("show", AdKind::Interstitial), 2u);
}

// At 0.55 s the first network has already reported its failure while the second network's load is
// still under way; another 0.6 s sees that load through.
TEST_F(AdsTest, InterstitialFailingOnTheFirstNetworkLoadsFromTheSecondAtOnce) {
    Admob().Of(AdKind::Interstitial).load = AdLoadResult::Failure;
    AdsManager* manager = MakeManager();
    Seconds(0.55);
    EXPECT_EQ(manager->Interstitial()->Status(), AdStatus::LoadingYandex) << "no wait for a timer";
    EXPECT_EQ(AdNetworks::Second().CountCalls("load", AdKind::Interstitial), 1u);
    Seconds(0.6);
    EXPECT_EQ(manager->Interstitial()->Status(), AdStatus::WaitForShowYandex);
}

// The show order arrives while the load is still unanswered. The wait has to end by itself: a
// little over ten seconds later the handler is disabled and another has taken its place.
TEST_F(AdsTest, InterstitialThatNeverLoadsIsStoppedAndReplaced) {
    Admob().Of(AdKind::Interstitial).load = AdLoadResult::NoAnswer;
    Saves::IncreaseLeagueStage();
    Saves::IncreaseLeagueStage();
    AdsManager* manager = MakeManager();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->OnSessionStartEvent.Invoke();
    container->OnSessionEndedEvent.Invoke();
    // This pointer keeps the first handler alive after the manager lets go of it, so its final
    // status can still be read and the comparison below is between two living objects.
    std::shared_ptr<InterstitialHandler> first = manager->Interstitial();
    Seconds(10.5);
    EXPECT_EQ(first->Status(), AdStatus::Disabled);
    ASSERT_TRUE(manager->Interstitial());
    EXPECT_NE(manager->Interstitial(), first);
    EXPECT_EQ(world->Routines().CountOf(manager), 0u) << "the interstitial routine has ended";
}

TEST_F(AdsTest, EarlyStopStillRaisesTheEndAndALaterShowOnlyCloses) {
    auto handler = BannerHandler::Create<InterstitialHandler>(keys);
    int ended = 0, closed = 0;
    auto sub = handler->OnAdEndedEvent().Subscribe([&] { ++ended; });
    handler->SetCloseAction([&] { ++closed; });
    // Stopping before any order to show raises the end event and disables the handler, but doesn't
    // run the close action, since nobody has asked for a show yet.
    handler->Stop();
    EXPECT_EQ(ended, 1) << "whoever waits for this handler's end hears it";
    EXPECT_EQ(closed, 0) << "never ordered to show";
    EXPECT_EQ(handler->Status(), AdStatus::Disabled);
    // The handler is already disabled, so no ad can appear. Whoever orders a show still gets the
    // close action and isn't left waiting, while the repeated calls neither run it again nor raise
    // the end a second time.
    handler->Show();
    handler->Show();
    handler->Stop();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ended, 1);
}

// ---- Start-up and banner ---------------------------------------------------------------

struct InitCase {
    AdInitResult init;
    double after;     // seconds after Initialize()
    // Expected both of the initialized flag and of the banner's existence, because the banner is
    // made once the network is up.
    bool initialized;
};

class AdsStartUp : public AdsTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(AdsStartUp, BannerComesWithTheNetwork) {
    const InitCase& c = GetParam();
    Admob().init = c.init;
    Admob().initDelay = 2.0;
    AdsManager* manager = MakeManager();
    manager->Initialize();
    // The second call comes while the late and the unanswered start-ups are still pending, and
    // must not start the network again.
    manager->Initialize();
    Seconds(c.after);
    EXPECT_EQ(manager->IsInitialized(), c.initialized);
    EXPECT_EQ(static_cast<bool>(manager->Banner()), c.initialized);
    EXPECT_EQ(AdNetworks::First().CountCalls("initialize", AdKind::Banner), 1u) << "the network is started once";
    EXPECT_EQ(AdNetworks::First().TestDeviceIds(), keys->_testDeviceIds);
    if (c.initialized) {
        // Gives the new banner time to load; right after start-up it exists but need not be
        // showing yet.
        Seconds(1.0);
        EXPECT_EQ(manager->Banner()->Status(), AdStatus::ShowAdMob);
        EXPECT_TRUE(manager->Banner()->IsShown());
        EXPECT_TRUE(AdNetworks::First().Latest(AdKind::Banner)->IsShowing());
    }
}

// With a start-up delay of 2 s, the checks at 1.0 s and 2.1 s fall on either side of it. The
// immediate case is checked with no time passed at all, and the silent network after a full
// minute.
INSTANTIATE_TEST_SUITE_P(Ads, AdsStartUp,
                         ::testing::Values(InitCase{AdInitResult::Immediate, 0.0, true}, InitCase{AdInitResult::Late, 1.0, false},
                                           InitCase{AdInitResult::Late, 2.1, true}, InitCase{AdInitResult::Never, 60.0, false}));

// One try on the first network, one on the second, then the retry delay and back to the first
// network. The second failure falls between 0.55 s and 1.05 s, so with a 5 s delay the retry is
// due between 5.55 s and 6.05 s: after the check at 5.05 s and before the one at 6.65 s.
TEST_F(AdsTest, FailedBannerIsRetriedOnTheOtherNetworkThenAfterTheDelay) {
    Admob().Of(AdKind::Banner).load = AdLoadResult::Failure;
    Yandex().Of(AdKind::Banner).load = AdLoadResult::NoFill;
    keys->_bannerRetryDelay = 5.0f;
    AdsManager* manager = MakeManager();
    manager->Initialize();
    std::shared_ptr<BannerHandler> banner = manager->Banner();
    ASSERT_TRUE(banner);
    // Held here because the handler destroys this banner when its load fails, and the test still
    // has to make it report afterwards.
    std::shared_ptr<SimulatedAd> firstBanner = banner->AdMobElement();
    Seconds(0.55);
    EXPECT_EQ(banner->Status(), AdStatus::LoadingYandex);
    EXPECT_TRUE(firstBanner->IsDestroyed());
    // The destroyed banner's late "closed" report must not start a second load.
    firstBanner->RaiseClosed();
    EXPECT_EQ(AdNetworks::Second().CountCalls("create", AdKind::Banner), 1u);
    Seconds(0.5);
    EXPECT_EQ(banner->Status(), AdStatus::YandexFailed);
    // Tries are counted per load, not per round over both networks, so one failure on each makes
    // two.
    EXPECT_EQ(banner->LoadTriesCount(), 2);
    Seconds(4.0);
    EXPECT_EQ(AdNetworks::First().CountCalls("load", AdKind::Banner), 1u) << "waits the delay";
    // Switched while the delay is still running, so that the retry is the first load to succeed.
    Admob().Of(AdKind::Banner).load = AdLoadResult::Success;
    Seconds(1.6);
    EXPECT_EQ(AdNetworks::First().CountCalls("load", AdKind::Banner), 2u);
    EXPECT_EQ(banner->Status(), AdStatus::ShowAdMob);
    EXPECT_EQ(AdNetworks::Second().Latest(AdKind::Banner), nullptr) << "the failed second-network banner was released";
}

TEST_F(AdsTest, TheNetworkAndTheBannerAreSetUpOnceALaunchHoweverManyMenuWorldsComeAndGo) {
    AdsManager* manager = MakeManager();
    manager->Initialize();
    Seconds(0.6);
    const std::shared_ptr<BannerHandler> banner = manager->Banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Status(), AdStatus::ShowAdMob);
    for (int fight = 0; fight < 3; ++fight) {
        // Every fight ends in a fresh menu world with a coordinator of its own.
        world.reset();
        // The new world is built after the old one is gone, so the banner can't be kept alive by
        // its former coordinator's world.
        world = std::make_unique<World>();
        AdsManager* next = MakeManager();
        next->Initialize();
        Seconds(0.6);
        // The same handler object is handed on, still showing, instead of an equal one loaded
        // anew.
        EXPECT_EQ(next->Banner(), banner) << "fight " << fight;
        EXPECT_EQ(banner->Status(), AdStatus::ShowAdMob);
    }
    // Four managers have called Initialize by now, one before the loop and three in it, and
    // together they caused one start, one creation and one load.
    EXPECT_EQ(AdNetworks::First().CountCalls("initialize", AdKind::Banner), 1u);
    EXPECT_EQ(AdNetworks::First().CountCalls("create", AdKind::Banner), 1u);
    EXPECT_EQ(AdNetworks::First().CountCalls("load", AdKind::Banner), 1u);
    // Networks started afresh (a new launch's) get a banner of their own.
    world.reset();
    AdNetworks::Reset();
    world = std::make_unique<World>();
    AdsManager* fresh = MakeManager();
    fresh->Initialize();
    EXPECT_NE(fresh->Banner(), banner);
}

// The limit counts loads on both networks together. Ten loads make five rounds of two with four
// waits of one second between them, which fits well within the minute.
TEST_F(AdsTest, BannerGivesUpAfterTenFailedLoads) {
    Admob().Of(AdKind::Banner).load = AdLoadResult::Failure;
    Yandex().Of(AdKind::Banner).load = AdLoadResult::Failure;
    keys->_bannerRetryDelay = 1.0f;
    AdsManager* manager = MakeManager();
    manager->Initialize();
    std::shared_ptr<BannerHandler> banner = manager->Banner();
    int ended = 0;
    auto sub = banner->OnAdEndedEvent().Subscribe([&] { ++ended; });
    Seconds(60.0);
    EXPECT_EQ(banner->LoadTriesCount(), AdsManager::MAX_TRIES_COUNT);
    EXPECT_EQ(banner->Status(), AdStatus::Disabled);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(AdNetworks::First().CountCalls("load", AdKind::Banner) + AdNetworks::Second().CountCalls("load", AdKind::Banner),
              static_cast<size_t>(AdsManager::MAX_TRIES_COUNT));
}

TEST_F(AdsTest, SecondNetworkBannerIsSizedToTheScreenAtTheBottom) {
    Admob().Of(AdKind::Banner).load = AdLoadResult::Failure;
    // Set before the manager is made, so the density is in place when the second network's banner
    // is created and its width worked out. The first network has to fail for that banner to exist
    // at all.
    AdNetworks::Second().SetScreenDensity(2.0f);
    AdsManager* manager = MakeManager();
    manager->Initialize();
    Seconds(1.2);
    auto banner = AdNetworks::Second().Latest(AdKind::Banner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Size().width, 640) << "1280 px at 2 px per point";
    EXPECT_EQ(banner->Size().height, BannerHandler::YANDEX_BANNER_HEIGHT);
    EXPECT_EQ(banner->Position(), AdPosition::BottomCentre);
    EXPECT_EQ(manager->Banner()->Status(), AdStatus::ShowYandex);
}

// ---- Keys ------------------------------------------------------------------------------

TEST_F(AdsTest, TestKeysAndKeywordUnlessTheBuildUsesItsOwn) {
    for (bool own : {false, true}) {
        // Empties the call log for each pass, so that the last entry read below belongs to the
        // handler just created.
        AdNetworks::Reset();
        keys->_useAdmobKeys = own;
        keys->_useYandexKeys = own;
        // Creating a handler starts its load on the first network at once, which is why the newest
        // call can be read without letting time pass.
        auto reward = BannerHandler::Create<RewardAdHandler>(keys);
        const AdCall& load = AdNetworks::First().Calls().back();
        EXPECT_EQ(load.action, "load");
        EXPECT_EQ(load.unitId, own ? keys->_admobRewardKey : AdsKeysContainer::ADMOB_TEST_REWARD_ID);
        // The keyword goes out together with the test identifiers; requests made with the build's
        // own keys carry none.
        EXPECT_EQ(load.keyword, own ? "" : "sample");
        auto inter = BannerHandler::Create<InterstitialHandler>(keys);
        EXPECT_EQ(AdNetworks::First().Calls().back().unitId, own ? keys->_admobInterstitialKey : AdsKeysContainer::ADMOB_TEST_INTERSTITIAL_ID);
        auto banner = BannerHandler::Create<BannerHandler>(keys);
        EXPECT_EQ(AdNetworks::First().Calls().back().unitId, own ? keys->_admobBannerKey : AdsKeysContainer::ADMOB_TEST_BANNER_ID);
        // The second network's identifiers are read from the container directly, since no load
        // here has failed over to that network.
        EXPECT_EQ(keys->YandexBannerKey(), own ? "R-M-111111-1" : AdsKeysContainer::YMA_TEST_BANNER_ID);
        EXPECT_EQ(keys->YandexInterstitialKey(), own ? "R-M-111111-2" : AdsKeysContainer::YMA_TEST_INTERSTITIAL_ID);
        EXPECT_EQ(keys->YandexRewardKey(), own ? "R-M-111111-3" : AdsKeysContainer::YMA_TEST_REWARD_ID);
    }
}

TEST_F(AdsTest, AuthoredKeysHoldTheTestIdentifiers) {
    auto authored = AdsKeysContainer::LoadOrDefault();
    // Checked first because the loader may also fall back to defaults; the path shows that the
    // values below come from the authored asset.
    ASSERT_EQ(authored->AssetPath(), AdsKeysContainer::ASSET_PATH);
    EXPECT_EQ(authored->_admobTestBannerKey, AdsKeysContainer::ADMOB_TEST_BANNER_ID);
    EXPECT_EQ(authored->_admobTestInterstitialKey, AdsKeysContainer::ADMOB_TEST_INTERSTITIAL_ID);
    EXPECT_EQ(authored->_admobTestRewardKey, AdsKeysContainer::ADMOB_TEST_REWARD_ID);
    EXPECT_EQ(authored->_yandexTestBannerKey, AdsKeysContainer::YMA_TEST_BANNER_ID);
    EXPECT_EQ(authored->_yandexTestInterstitialKey, AdsKeysContainer::YMA_TEST_INTERSTITIAL_ID);
    EXPECT_EQ(authored->_yandexTestRewardKey, AdsKeysContainer::YMA_TEST_REWARD_ID);
    ASSERT_EQ(authored->TestDeviceIds().size(), 3u);
    for (const std::string& id : authored->TestDeviceIds()) {
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_FALSE(authored->UseAdmobKeys()) << "a build asks for test ads unless its maker switches";
}

} // namespace
