// Saved progress: a fresh installation, coins, one-shot flags, milestones, cars, paint,
// stages and league changes, and the stored standings.
#include "platform/core/Log.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using SavesTest = SessionFixture;

// Records the milestones reported from its construction on. The handler captures this, so an
// instance has to stay where it was created.
struct MilestoneLog {
    std::vector<Milestone> reached;
    // Declared after the vector on purpose: members are initialized in order and destroyed in
    // reverse, so the vector exists for as long as the subscription does.
    Subscription token = MilestoneExtension::OnMilestoneReachedEvent().Subscribe([this](Milestone m) { reached.push_back(m); });
};

TEST_F(SavesTest, FreshInstallationReadsItsDefaults) {
    EXPECT_EQ(Saves::LoadCoins(), 0);
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 0);
    EXPECT_EQ(Saves::LoadRoundIndex(), 0);
    EXPECT_FALSE(Saves::LoadLeagueRating());
    EXPECT_EQ(Saves::LoadPlayerCarType(), CarType::Kafer);
    // Walks the whole enumeration, so a car added later is checked here too and must start out not
    // bought.
    for (const auto& [car, name] : EnumNames<CarType>::entries)
        EXPECT_EQ(Saves::IsCarBought(car), car == CarType::Kafer) << name;
    EXPECT_EQ(Saves::LoadPlayerVisualSettings(), CarVisualSettingsContainer::DefaultPlayerView());
    EXPECT_FALSE(Saves::IsTutorialCompleted());
    EXPECT_FLOAT_EQ(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 0.0f);
    EXPECT_FALSE(Saves::CarHasOwnDesign(CarType::Kafer));
    ASSERT_TRUE(Saves::GetCurrentLeague());
    EXPECT_EQ(Saves::GetCurrentLeague()->Participants().size(), 7u);
    // The arguments are place, points and field size. The field is the seven participants checked
    // above plus the player.
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(8, 0, 8)) << "eighth of eight with no points";
    // Set to -1 so that the 0 expected below must come from the call. A true result means there is
    // no reward waiting.
    int place = -1;
    EXPECT_TRUE(Saves::IsPlayerRewardClaimed(place));
    EXPECT_EQ(place, 0);
}

TEST_F(SavesTest, OneShotFlagsAreTrueExactlyOnce) {
    // The question also changes the store: the first call records the launch, so it cannot be
    // asked twice in one session with the same answer.
    EXPECT_TRUE(Saves::IsFirstLaunch());
    EXPECT_FALSE(Saves::IsFirstLaunch());
    EXPECT_FALSE(Saves::IsFirstLaunch());
    EXPECT_TRUE(Saves::TryGetFirstReward());
    EXPECT_FALSE(Saves::TryGetFirstReward());
    EXPECT_FALSE(Saves::TryGetFirstReward());
    Saves::MarkTutorialReady();
    EXPECT_TRUE(Saves::IsTutorialCompleted());
    // The two flags run in opposite directions once used: FirstLaunch becomes 1 and FirstReward
    // becomes 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch"), 1);
    // The fallback of 1 makes a missing key fail here, so the test proves that a 0 was really
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstReward", 1), 0);
}

TEST_F(SavesTest, PendingRoundRewardIsReadOnce) {
    Saves::SavePlayerPlace(3);
    int place = 0;
    // Reading hands over the place and uses it up in the same call, which is why the second call
    // reports the reward as claimed and sets the place to 0.
    EXPECT_FALSE(Saves::IsPlayerRewardClaimed(place));
    EXPECT_EQ(place, 3);
    EXPECT_TRUE(Saves::IsPlayerRewardClaimed(place));
    EXPECT_EQ(place, 0);
    Saves::SavePlayerPlace(2);
    // Drops a waiting reward without reading its place; afterwards the store looks the same to the
    // caller as after a read.
    Saves::PlayerRewardClaimed();
    EXPECT_TRUE(Saves::IsPlayerRewardClaimed(place));
}

TEST_F(SavesTest, CoinsChangeOnlyWhenAffordableAndEveryChangeIsAnnounced) {
    std::vector<int> announced;
    auto token = Saves::OnCoinsCountChanged().Subscribe([&](int balance) { announced.push_back(balance); });
    Saves::AddCoins(0);
    Saves::AddCoins(120);
    EXPECT_FALSE(Saves::TrySpendCoins(121));
    EXPECT_TRUE(Saves::TrySpendCoins(120));
    EXPECT_FALSE(Saves::TrySpendCoins(1));
    // A price of zero is affordable with an empty purse, and it counts as a change.
    EXPECT_TRUE(Saves::TrySpendCoins(0));
    Saves::AddSuicideReward();
    // Refused purchases leave no entry. In order: adding 0 gives 0, adding 120 gives 120, spending
    // 120 gives 0, spending 0 gives 0 again, and the suicide reward gives 10. The attempts at 121
    // and at 1 are missing from the list.
    EXPECT_EQ(announced, (std::vector<int>{0, 120, 0, 0, 10}));
    EXPECT_EQ(Saves::LoadCoins(), 10);
}

TEST_F(SavesTest, MilestonesAreReportedOnceAndBigValuesIgnored) {
    MilestoneLog log;
    Saves::SetMilestoneAchieved(Milestone::GarageOpened);
    Saves::SetMilestoneAchieved(Milestone::GarageOpened);
    Saves::SetMilestoneAchieved(Milestone::FirstRoundCompleted);
    // There are ten milestones kept as bits of one int, so 40 has no bit, and shifting an int that
    // far would be undefined. It must neither be reported nor disturb the mask.
    Saves::SetMilestoneAchieved(static_cast<Milestone>(40));
    EXPECT_EQ(log.reached, (std::vector<Milestone>{Milestone::GarageOpened, Milestone::FirstRoundCompleted}));
    // Two distinct milestones, two bits: 64 + 1 = 65. The repeated one sets a bit that is already
    // there.
    EXPECT_EQ(PlayerPrefs::GetInt("Milestones0"), (1 << 6) | 1);
}

TEST_F(SavesTest, CarsAreBoughtOnceAndUpgradesReachTheirMilestoneOnlyAboveZero) {
    MilestoneLog log;
    Saves::BuyCar(CarType::Kafer); // owned from the start
    EXPECT_TRUE(log.reached.empty());
    Saves::BuyCar(CarType::VWMinibus);
    // The second purchase must change neither the mask nor the log. The purse is empty throughout,
    // so BuyCar itself does not ask for coins; charging is up to the caller.
    Saves::BuyCar(CarType::VWMinibus);
    EXPECT_TRUE(Saves::IsCarBought(CarType::VWMinibus));
    // Bits 3 and 6, together 72: the starting car stays in the mask when another is added, and the
    // bit of a car is the number that PlayerCar stores further down.
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCarMask0"), (1 << 3) | (1 << 6));
    EXPECT_EQ(log.reached, (std::vector<Milestone>{Milestone::NewCarBought}));

    // An upgrade at zero is the same as none, so saving it must not count as buying one.
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, 0.0f);
    EXPECT_EQ(log.reached.size(), 1u);
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, 0.25f);
    // Another car and another upgrade, yet no second report: the milestone belongs to the player's
    // whole progress and not to a car.
    Saves::SetCarParameter(CarType::VWMinibus, UpgradeType::Mass, 0.5f);
    EXPECT_EQ(log.reached.back(), Milestone::FirstUpgradeBought);
    EXPECT_EQ(log.reached.size(), 2u);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kafer:Engine"), 0.25f);
    EXPECT_FLOAT_EQ(Saves::LoadCarParameter(CarType::VWMinibus, UpgradeType::Mass), 0.5f);

    Saves::SavePlayerCarType(CarType::VWMinibus);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCar"), 6);
    EXPECT_EQ(Saves::LoadPlayerCarType(), CarType::VWMinibus);
}

TEST_F(SavesTest, PaintIsSavedAsTextForThePlayerAndPerCar) {
    CarVisualSettingsContainer paint;
    paint.UseMainTexture = true;
    paint.MainTextureIndex = 2;
    paint.MainTextureColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    paint.PipesSchemeIndex = 1;
    Saves::SavePlayerVisualSettings(paint);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerVisualSettings"), paint.Encode());
    EXPECT_EQ(Saves::LoadPlayerVisualSettings(), paint);

    // The design of a car has its own key, separate from the player's current paint, and the
    // presence of that key is what CarHasOwnDesign reflects.
    Saves::SetCarVisualSettings(CarType::ChevroletCamaro, paint);
    EXPECT_TRUE(Saves::CarHasOwnDesign(CarType::ChevroletCamaro));
    EXPECT_TRUE(PlayerPrefs::HasKey("ChevroletCamaro:Design"));
    EXPECT_EQ(Saves::LoadCarVisualSettings(CarType::ChevroletCamaro), paint);

    LogCapture capture;
    // Four characters where at least 13 are needed. The default view is returned whole; no field
    // is taken from the short text.
    PlayerPrefs::SetString("PlayerVisualSettings", "11ee");
    EXPECT_EQ(Saves::LoadPlayerVisualSettings(), CarVisualSettingsContainer::DefaultPlayerView());
    EXPECT_TRUE(capture.Contains("saved paint text is shorter than 13 units"));
}

TEST_F(SavesTest, ControlCameraAndDriverSettingsHaveTheirDefaultsAndKeys) {
    // Nothing is stored yet, so the caller's argument comes back. Once 1 is saved, the same
    // argument of 2 must lose to the stored value.
    EXPECT_EQ(Saves::LoadControlsType(2), 2) << "the control switch's own default";
    EXPECT_FLOAT_EQ(Saves::LoadCameraDistance(), 15.5f);
    EXPECT_FLOAT_EQ(Saves::LoadCameraHeight(), 6.5f);
    EXPECT_FLOAT_EQ(Saves::LoadCameraAngle(), 19.3f);
    EXPECT_FLOAT_EQ(Saves::LoadPlayerSpeedParameter(), 0.0f);
    Saves::SaveControlsType(1);
    Saves::SaveCameraDistance(12.0f);
    Saves::SaveCameraHeight(4.0f);
    Saves::SaveCameraAngle(25.0f);
    Saves::SavePlayerSpeedParameter(0.3f);
    Saves::SavePlayerControlsParameter(0.6f);
    Saves::SavePlayerMassParameter(1.2f);
    EXPECT_EQ(Saves::LoadControlsType(2), 1);
    // Checks the exact key strings, since changing one of them would orphan the values in saves
    // that players already have.
    const std::pair<const char*, float> stored[] = {{"CameraDistance", 12.0f},         {"CameraHeight", 4.0f},
                                                    {"CameraAngle", 25.0f},            {"playerSpeedParameter", 0.3f},
                                                    {"playerControlsParameter", 0.6f}, {"playerMassParameter", 1.2f}};
    for (const auto& [key, value] : stored) EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key), value) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("ControlsType"), 1);
    // Finite values pass through unlimited, even above 1; the fractions are not clamped on saving
    // or on loading.
    EXPECT_FLOAT_EQ(Saves::LoadPlayerMassParameter(), 1.2f) << "out-of-range fractions are kept as written";
    EXPECT_FLOAT_EQ(Saves::LoadPlayerControlsParameter(), 0.6f);
}

// A league and the stage stored for it, the stage after one increase, and the milestones that the
// increase must report, in order.
struct StageCase {
    int league;
    int stage;
    int nextStage;
    std::vector<Milestone> reached;
};

class LeagueStage : public SessionFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LeagueStage, AdvancesUpToTheRoundCountWithTheFirstLeaguesMilestones) {
    const StageCase& c = GetParam();
    Saves::SaveCurrentLeagueNumber(c.league);
    // Written directly so that a case can begin at a given stage without playing up to it, and
    // before the log subscribes so that just the increase is recorded.
    PlayerPrefs::SetInt("LeagueStage", c.stage);
    MilestoneLog log;
    Saves::IncreaseLeagueStage();
    EXPECT_EQ(Saves::LoadRoundIndex(), c.nextStage);
    EXPECT_EQ(log.reached, c.reached);
}

// Each league here has three rounds, and an increase at stage 3 stays at 3 without reporting
// anything. Milestones come from league 0 alone: the same step from 2 to 3 is silent in league 2
// and in the generated league -5.
INSTANTIATE_TEST_SUITE_P(Cases, LeagueStage,
                         ::testing::Values(StageCase{0, 0, 1, {Milestone::FirstRoundCompleted}},
                                           StageCase{0, 1, 2, {Milestone::SecondRoundCompleted}},
                                           StageCase{0, 2, 3, {Milestone::ThirdRoundCompleted}},
                                           StageCase{0, 3, 3, {}}, StageCase{1, 0, 1, {}}, StageCase{2, 2, 3, {}},
                                           StageCase{-5, 2, 3, {}}, StageCase{-5, 3, 3, {}}));

TEST_F(SavesTest, LeavingLeaguesRunsThroughTheAuthoredOnesIntoGeneratedOnes) {
    MilestoneLog log;
    struct Step {
        int to;
        std::vector<Milestone> reached;
    };
    // The numbers run 0, 1, 2 and then -3, -4, -5, as -1 and -2 belong to no league. The first
    // three departures have a milestone each; generated leagues have none.
    const std::vector<Step> steps = {{1, {Milestone::FirstLeagueCompleted}},
                                     {2, {Milestone::SecondLeagueCompleted}},
                                     {-3, {Milestone::ThirdLeagueCompleted}},
                                     {-4, {}},
                                     {-5, {}}};
    for (const Step& step : steps) {
        const int from = Saves::LoadCurrentLeagueNumber();
        // Standings and a finished stage are put in place for each step, so that their removal by
        // the league change is visible; left empty, those checks would pass without any reset.
        Saves::SaveLeagueRating(std::vector<RatingPosition>{{-1, 300}, {2, 100}});
        PlayerPrefs::SetInt("LeagueStage", 3);
        log.reached.clear();
        // Leagues 0 to 2 keep no completed count, so there is no key to look up for them and the
        // check at the end of the step is skipped.
        const std::string fromBase = from < 0 ? LeagueSettings::GenerateLeagueBaseName(from) : "";
        const int fromCount = from < 0 ? PlayerPrefs::GetInt(fromBase) : 0;

        Saves::IncreaseLeagueIndex();
        EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), step.to) << "from " << from;
        EXPECT_EQ(Saves::LoadRoundIndex(), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("LeagueRatingInfo"));
        EXPECT_EQ(log.reached, step.reached);
        if (from < 0) {
            EXPECT_EQ(PlayerPrefs::GetInt(fromBase), fromCount + 1) << fromBase;
        }
        // Compared with a league loaded afresh by number, because GetCurrentLeague hands out a
        // cached one that would still carry the old name if the change did not renew it.
        EXPECT_EQ(Saves::GetCurrentLeague()->LeagueName(), LeagueSettings::LoadLeague(step.to)->LeagueName())
            << "the cached league follows the change";
    }
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(8, 0, 8)) << "the new league starts with no standings";
    // League -3 was left once in the loop, so its count is 1 here. The displayed name adds a
    // numeral to the base name, while the count is stored under the base name alone.
    EXPECT_EQ(LeagueSettings::GenerateLeagueName(-3), LeagueSettings::GenerateLeagueBaseName(-3) + " I");
}

TEST_F(SavesTest, StandingsAreWrittenAsTextAndDefineThePlayersLine) {
    const std::vector<RatingPosition> standings{{-1, 850}, {4, 600}, {0, 0}};
    Saves::SaveLeagueRating(standings);
    // The format is the number of rows, then an "id,score" pair per row, each part closed by a
    // semicolon, including the last.
    EXPECT_EQ(PlayerPrefs::GetString("LeagueRatingInfo"), "3;-1,850;4,600;0,0;");
    // Place comes from the position of id -1 in the list, points from its row, and the field size
    // from the number of rows: first, 850, of 3.
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(1, 850, 3));

    Saves::TEST_ResetCaches(); // a new launch: the player's line comes from the stored text
    auto loaded = Saves::LoadLeagueRating();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, standings);
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(1, 850, 3));

    // An empty list is still written, as "0;", which differs from clearing: ClearLeagueRating
    // removes the key.
    Saves::SaveLeagueRating({});
    EXPECT_EQ(PlayerPrefs::GetString("LeagueRatingInfo"), "0;");
    Saves::ClearLeagueRating();
    EXPECT_FALSE(PlayerPrefs::HasKey("LeagueRatingInfo"));
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(8, 0, 8));
}

TEST_F(SavesTest, TenStoredPositionsReadAsTheFirstEight) {
    // The first eight rows are kept in the order stored and the rows of 7 and 8 are dropped. The
    // player, id -1, is the seventh row with 300 points, hence the result of seventh of eight
    // below.
    PlayerPrefs::SetString("LeagueRatingInfo", "10;0,900;1,800;2,700;3,600;4,500;5,400;-1,300;6,200;7,100;8,0;");
    auto loaded = Saves::LoadLeagueRating();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 8u);
    EXPECT_EQ(loaded->back(), RatingPosition(6, 200));
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(7, 300, 8));
}

class BadStandings : public SessionFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadStandings, ReadAsNoStandingsWithOneLogLine) {
    PlayerPrefs::SetString("LeagueRatingInfo", GetParam());
    LogCapture capture;
    EXPECT_FALSE(Saves::LoadLeagueRating());
    // Asked twice, and a third time through the player's result, yet the complaint may appear
    // once: menus that read the standings repeatedly must not fill the log.
    EXPECT_FALSE(Saves::LoadLeagueRating());
    EXPECT_EQ(Saves::GetPlayerLeagueResult(), PlayerResult(8, 0, 8)) << "as if nothing were stored";
    EXPECT_EQ(capture.Count("stored league standings"), 1u);
}

// Each text breaks the format in its own way. "3;-1,850;4,600;" promises three rows and has two;
// "3;-1,850;4,600;0,0" lacks just the closing semicolon; 99999999999 does not fit in an int. The
// count 2000000000 does fit, so it must be checked against the rows present and not used to
// reserve memory. Spaces and a plus sign are refused too, although common number parsers would
// accept them.
INSTANTIATE_TEST_SUITE_P(Cases, BadStandings,
                         ::testing::Values("", ";", "3", "3;-1,850;4,600;", "3;-1,850;4,600;0,0", "abc",
                                           "3;-1,85x;4,600;0,0;", "1;-1,99999999999;", "99999999999;",
                                           "-1;", "-2;-1,5;0,1;", "2000000000;-1,5;",
                                           "1; -1,5;", "1;+1,5;", "1;-1;5;", "1;-1,5,6;",
                                           "1;,5;", "1;-1,;"));

} // namespace
