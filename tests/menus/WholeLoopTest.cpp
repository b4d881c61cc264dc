// The loop a player lives in, headless: the menu, a fight, the finish screen, the league
// reward, the next fight and the next league, with the coins and standings it leaves.
#include "launcher/HeadlessFights.h"
#include "menus/MenuTestKit.h"

#include <nlohmann/json.hpp>

namespace Crashmoor::Testing {
namespace {

class WholeLoopTest : public MenuTest {};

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
        EXPECT_EQ(f["coins_after"].get<int>() - f["coins_before"].get<int>(), expected);
        if (i > 0) EXPECT_EQ(f["coins_before"], fights[static_cast<size_t>(i - 1)]["coins_after"]);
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
    ASSERT_TRUE(MenuWindowsManager::Current());
    EXPECT_EQ(MenuWindowsManager::Current()->CurrentWindow(), MenuWindow::Main);
}

} // namespace
} // namespace Crashmoor::Testing
