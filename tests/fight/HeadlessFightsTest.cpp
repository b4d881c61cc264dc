// Whole fights, headless, as `crashmoor --headless --fights` plays them: the report's
// rules, the saved progress they leave, and the same seed playing the same fights.
#include "fight/HeadlessFights.h"
#include "support/SessionFixture.h"

#include <nlohmann/json.hpp>

namespace Crashmoor::Testing {
namespace {

class HeadlessFightsTest : public SessionFixture {
protected:
    std::vector<nlohmann::json> Play(int fights, uint64_t seed) {
        HeadlessFights runner(*world, *input);
        std::vector<nlohmann::json> lines;
        for (int i = 0; i < fights; ++i) {
            const std::string line = runner.PlayFight(i + 1, seed + uint64_t(i));
            if (line.empty()) break;
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(HeadlessFightsTest, AFightEndsAndLeavesItsPlaceAndStandingsInTheSave) {
    const auto lines = Play(1, 11);
    ASSERT_EQ(lines.size(), 1u);
    const auto& fight = lines[0];
    EXPECT_TRUE(fight["ended_by"] == "timer" || fight["ended_by"] == "last_car");
    if (fight["ended_by"] == "timer") {
        EXPECT_NEAR(fight["duration"].get<double>(), 80.0, 0.05);
    }
    EXPECT_EQ(fight["participants"].size(), 8u);
    // The fight camera followed the player's car headless, and kept it in sight.
    ASSERT_TRUE(fight["camera_blocked"].is_number());
    EXPECT_GE(fight["camera_blocked"].get<double>(), 0.0);
    EXPECT_LE(fight["camera_blocked"].get<double>(), 1.0);
    // The finish panel's skip pays the round and advances the stage; the standings were merged.
    EXPECT_EQ(Saves::LoadRoundIndex(), 1);
    EXPECT_GT(Saves::LoadCoins(), 0);
    const auto stored = Saves::LoadLeagueRating();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), 8u);
    EXPECT_EQ(fight["standings"].size(), 8u);
    int playerPoints = -1;
    for (const auto& p : fight["participants"]) {
        if (p["id"] == -1) playerPoints = p["points"];
    }
    for (const RatingPosition& p : *stored) {
        if (p.ParticipantID == -1) { EXPECT_EQ(p.Score, playerPoints); }
    }
    // Someone scored: the fight was not a parade.
    int hits = 0;
    for (const auto& [kind, count] : fight["hits"].items()) hits += count.get<int>();
    EXPECT_GT(hits, 0);
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// Two fights from a fresh save, twice: the same seed gives the same report lines.
TEST(HeadlessFightsDeterminism, TheSameSeedAndSavePlayTheSameFights) {
    auto playTwo = [] {
        RegisterGameTypes();
        Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
        PlayerPrefs::UseMemory();
        Saves::TEST_ResetCaches();
        Application::SetPlaying(true);
        auto input = std::make_shared<ScriptedInput>();
        Input::Reset();
        Input::SetBackend(input);
        std::string lines;
        {
            World world;
            world.GetOrCreateSystem<InputSystem>();
            HeadlessFights runner(world, *input);
            for (int i = 0; i < 2; ++i) lines += runner.PlayFight(i + 1, 40 + uint64_t(i)) + "\n";
        }
        Input::Reset();
        Application::SetPlaying(false);
        return lines;
    };
    const std::string first = playTwo();
    const std::string second = playTwo();
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(first, second);
    PlayerPrefs::UseMemory();
    Saves::TEST_ResetCaches();
}

} // namespace
} // namespace Crashmoor::Testing
