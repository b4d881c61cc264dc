// The loop a player lives in, headless: the menu, a fight, the finish screen, the league
// reward, the next fight and the next league, then back to the hangar from the menu, with the
// coins, standings and milestones it leaves in the store and the analytics events it sends.
#include "analytics/AnalyticsManager.h"
#include "fight/HeadlessFights.h"
#include "garage/HangarWindow.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Crashmoor::Testing {
namespace {

class WholeLoopTest : public MenuTest {
protected:
    WholeLoopTest() {
        AnalyticsService::Reset();
        AnalyticsManager::TEST_Reset();
        AnalyticsService::SetLogFile(dir.Path() / "analytics.jsonl");
    }
    ~WholeLoopTest() override {
        world.reset();
        AnalyticsService::Reset();
        AnalyticsManager::TEST_Reset();
    }
    size_t EventsNamed(const std::string& name) const {
        size_t n = 0;
        std::ifstream in(dir.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line).at("name") == name ? 1 : 0;
        return n;
    }
    static std::vector<Milestone> StoredMilestones() {
        const int mask = PlayerPrefs::GetInt(Saves::MILESTONES_KEY, 0);
        std::vector<Milestone> reached;
        for (int m = 0; m < 32; ++m)
            if (mask & (1 << m)) reached.push_back(static_cast<Milestone>(m));
        return reached;
    }

    TempDir dir;
};

int PlaceIn(const nlohmann::json& standings) {
    for (size_t i = 0; i < standings.size(); ++i)
        if (standings[i][0] == -1) return static_cast<int>(i + 1);
    return 0;
}

TEST_F(WholeLoopTest, FourFightsCrossIntoTheNextLeague) {
    HeadlessFights runner(*world, *input);
    std::vector<nlohmann::json> fights;
    for (int i = 0; i < 4; ++i) {
        const std::string line = runner.PlayFight(i + 1, 70 + uint64_t(i));
        ASSERT_FALSE(line.empty()) << "fight " << i + 1;
        fights.push_back(nlohmann::json::parse(line));
    }
    const auto first = LeagueSettings::LoadLeague(0);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->RoundsCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("fight " + std::to_string(i + 1));
        const auto& f = fights[static_cast<size_t>(i)];
        EXPECT_EQ(f["league"], 0);
        EXPECT_EQ(f["stage"], i);
        EXPECT_EQ(f["league_completed"], i == 2);
        // The round's coins by place, the first round reward ever doubled, and the league's
        // coins by the final standings after its last round.
        int expected = first->GetRoundReward(f["player_place"].get<int>()) * (i == 0 ? 2 : 1);
        if (i == 2) expected += first->GetLeagueReward(PlaceIn(f["standings"]));
        // A wreck of the player's with no opponent to blame pays its own few coins.
        int deaths = 0;
        for (const auto& p : f["participants"])
            if (p["id"] == -1) deaths = p["deaths"].get<int>();
        const int extra = f["coins_after"].get<int>() - f["coins_before"].get<int>() - expected;
        EXPECT_EQ(extra % GameConstants::SUICIDE_REWARD, 0) << extra;
        EXPECT_GE(extra, 0);
        EXPECT_LE(extra, deaths * GameConstants::SUICIDE_REWARD);
        if (i > 0) {
            EXPECT_EQ(f["coins_before"], fights[static_cast<size_t>(i - 1)]["coins_after"]);
        }
    }
    const auto& fourth = fights[3];
    EXPECT_EQ(fourth["league"], 1);
    EXPECT_EQ(fourth["stage"], 0);
    EXPECT_EQ(fourth["league_completed"], false);
    // The save holds what the last fight left: the new league's standings of one round, its
    // first stage done, nothing pending, and the coins of the report.
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 1);
    EXPECT_EQ(Saves::LoadRoundIndex(), 1);
    EXPECT_EQ(Saves::LoadCoins(), fourth["coins_after"].get<int>());
    const auto stored = Saves::LoadLeagueRating();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), fourth["standings"].size());
    for (size_t i = 0; i < stored->size(); ++i) {
        EXPECT_EQ((*stored)[i].ParticipantID, fourth["standings"][i][0].get<int>());
        EXPECT_EQ((*stored)[i].Score, fourth["standings"][i][1].get<int>());
    }
    int pending = -1;
    EXPECT_TRUE(Saves::IsPlayerRewardClaimed(pending));
    Ref<MenuWindowsManager> menu = MenuWindowsManager::Current();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);

    // The milestones of three rounds and a league; the hangar not seen yet.
    const std::vector<Milestone> played{Milestone::FirstRoundCompleted, Milestone::SecondRoundStarted,
                                        Milestone::SecondRoundCompleted, Milestone::ThirdRoundCompleted,
                                        Milestone::FirstLeagueCompleted};
    EXPECT_EQ(StoredMilestones(), played);

    // From the main menu to the hangar and back, twice: the hangar's milestone and its event once.
    const int coins = Saves::LoadCoins();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("hangar visit " + std::to_string(visit + 1));
        ASSERT_TRUE(menu->MenuUI());
        menu->MenuUI()->Button_Hangar();
        Frames(1);
        EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Hangar);
        auto* hangar = dynamic_cast<HangarWindow*>(menu->HangarWindow().Get());
        ASSERT_TRUE(hangar);
        EXPECT_TRUE(hangar->GetGameObject().IsLive());
        hangar->Button_Return();
        Frames(1);
        EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    }
    std::vector<Milestone> withHangar = played;
    withHangar.push_back(Milestone::GarageOpened);
    EXPECT_EQ(StoredMilestones(), withHangar);
    AnalyticsService::WaitForCheck();
    Frames(1);
    EXPECT_EQ(EventsNamed("Car_shop_opened"), 1u);
    EXPECT_EQ(EventsNamed("First_round_completed"), 1u);
    EXPECT_EQ(EventsNamed("First_league_completed"), 1u);
    EXPECT_EQ(EventsNamed("League_completed"), 1u);
    EXPECT_EQ(Saves::LoadCoins(), coins) << "looking round the hangar costs nothing";
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), 1);
}

} // namespace
} // namespace Crashmoor::Testing
