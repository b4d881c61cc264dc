// Saved progress from a damaged or edited store: counters at the ends of int never wrap,
// values the game never writes read as their defaults with one warning, and stored text is
// shown escaped.
#include "platform/core/Log.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

constexpr int INT_TOP = std::numeric_limits<int>::max();
constexpr int INT_BOTTOM = std::numeric_limits<int>::min();

using SavesBadInput = SessionFixture;

struct CoinCase {
    const char* name;
    int balance;
    std::function<void()> change;
    int expected;
    friend void PrintTo(const CoinCase& c, std::ostream* out) { *out << c.name; }
};

class CoinsAtTheEnds : public SessionFixture, public ::testing::WithParamInterface<CoinCase> {};

const CoinCase COIN_CASES[] = {
    {"RewardOnTheLargestBalance", INT_TOP, [] { Saves::AddCoins(88); }, INT_TOP},
    {"RewardThatCrossesTheTop", INT_TOP - 5, [] { Saves::AddSuicideReward(); }, INT_TOP},
    {"LossBelowTheBottom", INT_BOTTOM + 3, [] { Saves::AddCoins(-10); }, INT_BOTTOM},
    {"SpendingANegativePriceAtTheTop", INT_TOP, [] { EXPECT_TRUE(Saves::TrySpendCoins(-1)); }, INT_TOP},
    {"SpendingTheLowestPrice", 0, [] { EXPECT_TRUE(Saves::TrySpendCoins(INT_BOTTOM)); }, INT_TOP},
    {"OrdinaryReward", 100, [] { Saves::AddCoins(50); }, 150},
};

} // namespace

TEST_P(CoinsAtTheEnds, StopAtTheEndInsteadOfWrapping) {
    const CoinCase& c = GetParam();
    PlayerPrefs::SetInt(Saves::PLAYER_COINS_KEY, c.balance);
    std::vector<int> announced;
    Subscription token = Saves::OnCoinsCountChanged().Subscribe([&](int coins) { announced.push_back(coins); });
    c.change();
    EXPECT_EQ(Saves::LoadCoins(), c.expected);
    EXPECT_EQ(announced, std::vector<int>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Saves, CoinsAtTheEnds, ::testing::ValuesIn(COIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesBadInput, LeagueNumberAndCountsStopAtTheEnds) {
    // The lowest generated league, left again: it stays the lowest, its count stops at the top.
    PlayerPrefs::SetInt(Saves::LEAGUE_KEY, INT_BOTTOM);
    const std::string base = LeagueSettings::GenerateLeagueBaseName(INT_BOTTOM);
    PlayerPrefs::SetInt(base, INT_TOP);
    Saves::IncreaseLeagueIndex();
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), INT_BOTTOM);
    EXPECT_EQ(Saves::LoadCompletedLeaguesCount(base), INT_TOP);
    EXPECT_EQ(Saves::LoadRoundIndex(), 0);

    // A stage at the top of int in the first league ends at its round count.
    PlayerPrefs::SetInt(Saves::LEAGUE_KEY, 0);
    PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, INT_TOP);
    Saves::IncreaseLeagueStage();
    ASSERT_TRUE(Saves::GetCurrentLeague());
    EXPECT_EQ(Saves::LoadRoundIndex(), Saves::GetCurrentLeague()->RoundsCount());
}

namespace {

struct StoredCase {
    const char* name;
    std::function<void()> store;
    std::function<std::string()> load; // what the game reads, as text
    std::string expected;
    const char* warning;
    friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

class OutOfRangeStore : public SessionFixture, public ::testing::WithParamInterface<StoredCase> {};

std::string Text(float v) { return std::to_string(v); }

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

const StoredCase STORED_CASES[] = {
    {"CarThatDoesNotExist", [] { PlayerPrefs::SetInt("PlayerCar", 9999); },
     [] { return EnumName(Saves::LoadPlayerCarType()); }, "Kafer", "stored PlayerCar holds 9999"},
    {"CarBeyondTheEnumerationsBytes", [] { PlayerPrefs::SetInt("PlayerCar", 256 + 3); },
     [] { return EnumName(Saves::LoadPlayerCarType()); }, "Kafer", "stored PlayerCar holds 259"},
    {"NegativeCar", [] { PlayerPrefs::SetInt("PlayerCar", -1); }, [] { return EnumName(Saves::LoadPlayerCarType()); },
     "Kafer", "stored PlayerCar holds -1"},
    {"NaNCameraDistance", [] { PlayerPrefs::SetFloat("CameraDistance", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadCameraDistance()); }, Text(15.5f), "stored CameraDistance holds NaN"},
    {"InfiniteCameraHeight", [] { PlayerPrefs::SetFloat("CameraHeight", INFINITE); },
     [] { return Text(Saves::LoadCameraHeight()); }, Text(6.5f), "stored CameraHeight holds infinity"},
    {"MinusInfiniteCameraAngle", [] { PlayerPrefs::SetFloat("CameraAngle", -INFINITE); },
     [] { return Text(Saves::LoadCameraAngle()); }, Text(19.3f), "stored CameraAngle holds -infinity"},
    {"NaNUpgrade", [] { PlayerPrefs::SetFloat("Kafer:Engine", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine)); }, Text(0.0f),
     "stored Kafer:Engine holds NaN"},
    {"NaNDrivingFraction", [] { PlayerPrefs::SetFloat("playerSpeedParameter", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadPlayerSpeedParameter()); }, Text(0.0f), "stored playerSpeedParameter holds NaN"},
    {"ControlLayoutThatDoesNotExist", [] { PlayerPrefs::SetInt("ControlsType", 7); },
     [] { return std::to_string(Saves::LoadControlsType(1)); }, "1", "stored ControlsType holds 7"},
    {"NegativeStage", [] { PlayerPrefs::SetInt("LeagueStage", -4); }, [] { return std::to_string(Saves::LoadRoundIndex()); },
     "0", "stored LeagueStage holds -4"},
    {"FloatWhereTheCoinsAre", [] { PlayerPrefs::SetFloat("PlayerMoney", 3.5f); },
     [] { return std::to_string(Saves::LoadCoins()); }, "0",
     "preference \"PlayerMoney\" holds a float (3.5) where the game reads a whole number; using 0"},
};

} // namespace

TEST_P(OutOfRangeStore, ReadsAsTheDefaultWithOneWarning) {
    const StoredCase& c = GetParam();
    c.store();
    LogCapture log;
    EXPECT_EQ(c.load(), c.expected);
    EXPECT_EQ(c.load(), c.expected);
    EXPECT_EQ(log.Count(c.warning), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
}

INSTANTIATE_TEST_SUITE_P(Saves, OutOfRangeStore, ::testing::ValuesIn(STORED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesBadInput, ValuesTheGameWritesReadBackWithoutAWord) {
    LogCapture log;
    Saves::SavePlayerCarType(CarType::Kafer);
    Saves::SaveCameraDistance(0.0f);
    Saves::SaveControlsType(2);
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, 1.0f);
    EXPECT_EQ(Saves::LoadPlayerCarType(), CarType::Kafer);
    EXPECT_FLOAT_EQ(Saves::LoadCameraDistance(), 0.0f);
    EXPECT_EQ(Saves::LoadControlsType(0), 2);
    EXPECT_FLOAT_EQ(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 1.0f);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(SavesBadInput, StandingsTextWithANulByteIsShownEscapedNotCut) {
    PlayerPrefs::SetString(Saves::LEAGUE_RATING_KEY, std::string("2;-1,5\0;0,4;", 12));
    LogCapture log;
    EXPECT_FALSE(Saves::LoadLeagueRating());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("\"2;-1,5\\x00;0,4;\""), std::string::npos) << log.Lines().front();
}
