// Saved progress from a damaged or edited store: counters at their ends never wrap, values
// the game never writes are warned about once and repaired to the nearest value it writes,
// and stored text is shown escaped.
#include "platform/core/Log.h"
#include "platform/prefs/PrefsBackend.h"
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

// The cases below write these two ends of int straight into the store, so the arithmetic inside
// Saves starts from numbers where one more step would be signed overflow, which C++ leaves
// undefined.
constexpr int INT_TOP = std::numeric_limits<int>::max();
constexpr int INT_BOTTOM = std::numeric_limits<int>::min();

using SavesBadInput = SessionFixture;

// One coin change: the balance put in the store beforehand, the call to make, and the balance
// expected both from the next load and in the single announcement.
struct CoinCase {
    const char* name;
    int balance;
    std::function<void()> change;
    int expected;
    // GoogleTest finds this friend by argument-dependent lookup and prints a failing parameter as
    // its name; without it the failure would show the raw bytes of the struct.
    friend void PrintTo(const CoinCase& c, std::ostream* out) { *out << c.name; }
};

class CoinsAtTheEnds : public SessionFixture, public ::testing::WithParamInterface<CoinCase> {};

// The results are clamped to 0 and INT_TOP. The suicide reward is 10 coins, so from INT_TOP - 5
// the sum would pass the top by 5; 3 - 10 would be -7 and becomes 0. A negative price pays the
// player: 0 - INT_BOTTOM would be 2147483648, one more than int holds, so that case also ends at
// INT_TOP. The lambdas are merely stored here and run inside the test body, after the fixture has
// set up.
const CoinCase COIN_CASES[] = {
    {"RewardOnTheLargestBalance", INT_TOP, [] { Saves::AddCoins(88); }, INT_TOP},
    {"RewardThatCrossesTheTop", INT_TOP - 5, [] { Saves::AddSuicideReward(); }, INT_TOP},
    {"LossBelowNothing", 3, [] { Saves::AddCoins(-10); }, 0},
    {"SpendingANegativePriceAtTheTop", INT_TOP, [] { EXPECT_TRUE(Saves::TrySpendCoins(-1)); }, INT_TOP},
    {"SpendingTheLowestPrice", 0, [] { EXPECT_TRUE(Saves::TrySpendCoins(INT_BOTTOM)); }, INT_TOP},
    {"OrdinaryReward", 100, [] { Saves::AddCoins(50); }, 150},
};

} // namespace

TEST_P(CoinsAtTheEnds, StopAtTheEndInsteadOfWrapping) {
    const CoinCase& c = GetParam();
    // The balance goes in through PlayerPrefs rather than Saves::AddCoins, so a case can start at
    // an extreme and nothing has been announced by the time the subscription is made.
    PlayerPrefs::SetInt(Saves::PLAYER_COINS_KEY, c.balance);
    std::vector<int> announced;
    // The handler writes to the vector by reference. The vector is declared first and so is
    // destroyed after the token.
    Subscription token = Saves::OnCoinsCountChanged().Subscribe([&](int coins) { announced.push_back(coins); });
    c.change();
    EXPECT_EQ(Saves::LoadCoins(), c.expected);
    // Exactly one announcement is expected even where the balance does not move, as with a reward
    // on INT_TOP, and it must carry the clamped balance rather than the amount asked for.
    EXPECT_EQ(announced, std::vector<int>{c.expected});
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and requires each to
// be unique within the suite, so a new case needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Saves, CoinsAtTheEnds, ::testing::ValuesIn(COIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesBadInput, LeagueNumberAndCountsStopAtTheEnds) {
    // The lowest generated league, left again: it stays the lowest, its count stops at the top.
    PlayerPrefs::SetInt(Saves::LEAGUE_KEY, LeagueSettings::LOWEST_LEAGUE);
    // The base name of a generated league doubles as the preference key of its completed count,
    // which is why it is used with SetInt here and with LoadCompletedLeaguesCount below.
    const std::string base = LeagueSettings::GenerateLeagueBaseName(LeagueSettings::LOWEST_LEAGUE);
    PlayerPrefs::SetInt(base, INT_TOP);
    LogCapture log;
    // Leaving a generated league does three things: it moves the number one further down, adds one
    // to the count of the league left, and sets the stage back to 0. Here the first two are
    // already at their limits and must hold still, while the third still happens.
    Saves::IncreaseLeagueIndex();
    EXPECT_EQ(Saves::LoadCurrentLeagueNumber(), LeagueSettings::LOWEST_LEAGUE);
    // LOWEST_LEAGUE and a count of INT_TOP are both legitimate stored values, so stopping at them
    // must not be reported as a repair.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(Saves::LoadCompletedLeaguesCount(base), INT_TOP);
    EXPECT_EQ(Saves::LoadRoundIndex(), 0);

    // A stage at the top of int in the first league ends at its round count.
    PlayerPrefs::SetInt(Saves::LEAGUE_KEY, 0);
    // Adding one to INT_TOP before limiting it would overflow, so the stage has to be brought into
    // range first. The expected end is the league's own round count, not a number fixed in the
    // test.
    PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, INT_TOP);
    Saves::IncreaseLeagueStage();
    // An ASSERT, because the next line dereferences the league.
    ASSERT_TRUE(Saves::GetCurrentLeague());
    EXPECT_EQ(Saves::LoadRoundIndex(), Saves::GetCurrentLeague()->RoundsCount());
}

namespace {

// One damaged value: how it gets into the store, how the game reads it, and what must be seen in
// the result, in the log and in the store afterwards.
struct StoredCase {
    const char* name;
    std::function<void()> store;
    std::function<std::string()> load; // what the game reads, as text
    std::string expected;
    // A part of the log line is enough, so most cases quote just the key and the bad value; those
    // that also matter for the repair quote its result as well.
    const char* warning;
    // An empty key skips the check of the store. The completed-count case uses that, since its key
    // is a string generated at run time and not a literal.
    const char* key;         // the key the case stores
    // Normally this is the repaired value. A value of the wrong kind is the exception: a float
    // under PlayerMoney reads as 0 coins but stays in the store as "float 3.500000".
    std::string keptInStore; // what the key holds afterwards (StoredText)
    friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

// The value under `key` as the store holds it, with its kind: "int 8", "float 0", "text 1;".
std::string StoredText(std::string_view key) {
    // The entries are searched directly instead of through GetInt or GetFloat, because those read
    // a key as one given kind, and the kind actually held is part of what the cases check.
    for (const PrefEntry& e : PlayerPrefs::Entries()) {
        if (e.key != key) continue;
        if (const auto* i = std::get_if<int32_t>(&e.value)) return "int " + std::to_string(*i);
        if (const auto* f = std::get_if<float>(&e.value)) return "float " + std::to_string(*f);
        return "text " + std::get<std::string>(e.value);
    }
    // Distinct from the three prefixes above, so a missing key cannot be mistaken for a stored
    // zero or a stored text.
    return "absent";
}

// Gives the number and, if no league can be loaded for it, a suffix that makes the comparison
// fail. The numbers in use are 0 to 2 and -3 down to -1000000. A number between the two ranges
// goes to the closer one: -1 is one away from 0 and two from -3, so it becomes 0, while -2 becomes
// -3.
std::string League() {
    const int number = Saves::LoadCurrentLeagueNumber();
    return std::to_string(number) + (Saves::GetCurrentLeague() ? "" : " (no such league)");
}

// Joins the rows and the player's line into one text, for example "4:90 -1:70 | player 2 of 2";
// participant -1 is the player. The rating is loaded before the player's result is asked for.
// Dropped rows shift both numbers: of "3;4,90;-7,80;-1,70;" the row of -7 goes, the count becomes
// 2 and the player moves from third to second.
std::string Standings() {
    std::string text;
    if (auto standings = Saves::LoadLeagueRating())
        for (const RatingPosition& p : *standings) text += std::to_string(p.ParticipantID) + ":" + std::to_string(p.Score) + " ";
    return text + "| player " + std::to_string(Saves::GetPlayerLeagueResult().place) + " of " +
           std::to_string(Saves::GetPlayerLeagueResult().totalParticipants);
}



class OutOfRangeStore : public SessionFixture, public ::testing::WithParamInterface<StoredCase> {};

// Both sides of a comparison pass through the same conversion, so a float with no exact decimal
// form still matches: 19.3f prints as 19.299999 in the result and in the expectation alike.
std::string Text(float v) { return std::to_string(v); }

// NaN has no nearest valid number, so the cases expect a fixed value instead: 15.5 for the camera
// distance, 0 for an upgrade or a driving fraction. The infinities are treated the same way and do
// not end at a limit.
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

// Masks use the car's number as the bit: Kafer is 3, so an empty mask is repaired to 1 << 3 = 8,
// and -1, with all bits set, is cut to 126, which is bits 1 to 6. Milestones are cut to the ten
// lowest bits, 1023. The car 256 + 3 would turn into 3 if it were narrowed to a byte before the
// check, and so pass as a real car; the warning must show 259. A participant listed twice keeps
// its first row.
const StoredCase STORED_CASES[] = {
    {"CarThatDoesNotExist", [] { PlayerPrefs::SetInt("PlayerCar", 9999); },
     [] { return EnumName(Saves::LoadPlayerCarType()); }, "Kafer", "stored PlayerCar holds 9999", "PlayerCar", "int 3"},
    {"CarBeyondTheEnumerationsBytes", [] { PlayerPrefs::SetInt("PlayerCar", 256 + 3); },
     [] { return EnumName(Saves::LoadPlayerCarType()); }, "Kafer", "stored PlayerCar holds 259", "PlayerCar", "int 3"},
    {"NoCarAtAll", [] { PlayerPrefs::SetInt("PlayerCar", 0); }, [] { return EnumName(Saves::LoadPlayerCarType()); },
     "Kafer", "stored PlayerCar holds 0", "PlayerCar", "int 3"},
    {"NegativeCar", [] { PlayerPrefs::SetInt("PlayerCar", -1); }, [] { return EnumName(Saves::LoadPlayerCarType()); },
     "Kafer", "stored PlayerCar holds -1", "PlayerCar", "int 3"},
    {"NaNCameraDistance", [] { PlayerPrefs::SetFloat("CameraDistance", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadCameraDistance()); }, Text(15.5f), "stored CameraDistance holds NaN", "CameraDistance", "float " + Text(15.5f)},
    {"InfiniteCameraHeight", [] { PlayerPrefs::SetFloat("CameraHeight", INFINITE); },
     [] { return Text(Saves::LoadCameraHeight()); }, Text(6.5f), "stored CameraHeight holds infinity", "CameraHeight", "float " + Text(6.5f)},
    {"MinusInfiniteCameraAngle", [] { PlayerPrefs::SetFloat("CameraAngle", -INFINITE); },
     [] { return Text(Saves::LoadCameraAngle()); }, Text(19.3f), "stored CameraAngle holds -infinity", "CameraAngle", "float " + Text(19.3f)},
    {"NaNUpgrade", [] { PlayerPrefs::SetFloat("Kafer:Engine", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine)); }, Text(0.0f),
     "stored Kafer:Engine holds NaN", "Kafer:Engine", "float " + Text(0.0f)},
    {"NaNDrivingFraction", [] { PlayerPrefs::SetFloat("playerSpeedParameter", NOT_A_NUMBER); },
     [] { return Text(Saves::LoadPlayerSpeedParameter()); }, Text(0.0f), "stored playerSpeedParameter holds NaN", "playerSpeedParameter", "float " + Text(0.0f)},
    {"ControlLayoutThatDoesNotExist", [] { PlayerPrefs::SetInt("ControlsType", 7); },
     [] { return std::to_string(Saves::LoadControlsType(1)); }, "1", "stored ControlsType holds 7", "ControlsType", "int 1"},
    {"NegativeStage", [] { PlayerPrefs::SetInt("LeagueStage", -4); }, [] { return std::to_string(Saves::LoadRoundIndex()); },
     "0", "stored LeagueStage holds -4", "LeagueStage", "int 0"},
    {"FloatWhereTheCoinsAre", [] { PlayerPrefs::SetFloat("PlayerMoney", 3.5f); },
     [] { return std::to_string(Saves::LoadCoins()); }, "0",
     "preference \"PlayerMoney\" holds a float (3.5) where the game reads a whole number; using 0", "PlayerMoney", "float 3.500000"},
    // Values that could pay or cost what no fight does.
    {"CoinsBelowNothing", [] { PlayerPrefs::SetInt("PlayerMoney", -5); }, [] { return std::to_string(Saves::LoadCoins()); },
     "0", "stored PlayerMoney holds -5, which this game never writes; repaired to 0", "PlayerMoney", "int 0"},
    {"CoinsAtTheBottomOfInt", [] { PlayerPrefs::SetInt("PlayerMoney", INT_BOTTOM); },
     [] { return std::to_string(Saves::LoadCoins()); }, "0", "stored PlayerMoney holds -2147483648", "PlayerMoney",
     "int 0"},
    {"NoCarBought", [] { PlayerPrefs::SetInt("BoughtCarMask0", 0); },
     [] { return std::to_string(Saves::IsCarBought(CarType::Kafer)); }, "1",
     "stored BoughtCarMask0 holds 0, which this game never writes; repaired to 8", "BoughtCarMask0", "int 8"},
    {"CarsThatDoNotExistBought", [] { PlayerPrefs::SetInt("BoughtCarMask0", -1); },
     [] { return std::to_string(Saves::IsCarBought(CarType::Undefined)); }, "0", "stored BoughtCarMask0 holds -1",
     "BoughtCarMask0", "int 126"},
    {"MilestonesThatDoNotExist", [] { PlayerPrefs::SetInt("Milestones0", -1); },
     [] { return std::to_string(Saves::LoadMilestones()); }, "1023", "stored Milestones0 holds -1", "Milestones0",
     "int 1023"},
    {"StageBeyondTheLeague", [] { PlayerPrefs::SetInt("LeagueStage", 99); },
     [] { return std::to_string(Saves::LoadRoundIndex()); }, "3", "stored LeagueStage holds 99", "LeagueStage", "int 3"},
    {"FirstRewardFlagOfFive", [] { PlayerPrefs::SetInt("FirstReward", 5); },
     [] { return std::to_string(Saves::TryGetFirstReward()); }, "0", "stored FirstReward holds 5", "FirstReward", "int 0"},
    {"NegativeCompletedCount", [] { PlayerPrefs::SetInt(LeagueSettings::GenerateLeagueBaseName(-4), -7); },
     [] { return std::to_string(Saves::LoadCompletedLeaguesCount(LeagueSettings::GenerateLeagueBaseName(-4))); }, "0",
     "holds -7, which this game never writes; repaired to 0", "", "absent"},
    // Leagues that do not exist: the nearest that does.
    {"LeagueAfterTheLastAuthored", [] { PlayerPrefs::SetInt("PlayerLeague", 3); }, League, "2",
     "stored PlayerLeague holds 3, which this game never writes; repaired to 2", "PlayerLeague", "int 2"},
    {"LeagueFour", [] { PlayerPrefs::SetInt("PlayerLeague", 4); }, League, "2", "stored PlayerLeague holds 4",
     "PlayerLeague", "int 2"},
    {"LeagueThousand", [] { PlayerPrefs::SetInt("PlayerLeague", 1000); }, League, "2",
     "stored PlayerLeague holds 1000", "PlayerLeague", "int 2"},
    {"LeagueNearAMillion", [] { PlayerPrefs::SetInt("PlayerLeague", 999999); }, League, "2",
     "stored PlayerLeague holds 999999", "PlayerLeague", "int 2"},
    {"LeagueAtTheBottomOfInt", [] { PlayerPrefs::SetInt("PlayerLeague", INT_BOTTOM); }, League, "-1000000",
     "stored PlayerLeague holds -2147483648, which this game never writes; repaired to -1000000", "PlayerLeague",
     "int -1000000"},
    {"SkippedNumberNearTheAuthored", [] { PlayerPrefs::SetInt("PlayerLeague", -1); }, League, "0",
     "stored PlayerLeague holds -1", "PlayerLeague", "int 0"},
    {"SkippedNumberNearTheGenerated", [] { PlayerPrefs::SetInt("PlayerLeague", -2); }, League, "-3",
     "stored PlayerLeague holds -2", "PlayerLeague", "int -3"},
    // Standings the scoreboard never writes.
    {"PlayerThreeTimesInTheStandings", [] { PlayerPrefs::SetString("LeagueRatingInfo", "3;-1,900;-1,800;-1,700;"); },
     Standings, "-1:900 | player 1 of 1", "stored LeagueRatingInfo holds \"3;-1,900;-1,800;-1,700;\"",
     "LeagueRatingInfo", "text 1;-1,900;"},
    {"IdBelowThePlayers", [] { PlayerPrefs::SetString("LeagueRatingInfo", "3;4,90;-7,80;-1,70;"); }, Standings,
     "4:90 -1:70 | player 2 of 2", "repaired to \"2;4,90;-1,70;\"", "LeagueRatingInfo", "text 2;4,90;-1,70;"},
    {"DriverRepeated", [] { PlayerPrefs::SetString("LeagueRatingInfo", "3;4,90;-1,70;4,60;"); }, Standings,
     "4:90 -1:70 | player 2 of 2", "repaired to \"2;4,90;-1,70;\"", "LeagueRatingInfo", "text 2;4,90;-1,70;"},
};

} // namespace

TEST_P(OutOfRangeStore, IsRepairedWithOneWarning) {
    const StoredCase& c = GetParam();
    // Stored before the capture starts, so the single line counted below has to come from reading.
    c.store();
    LogCapture log;
    EXPECT_EQ(c.load(), c.expected);
    // The second load must give the same answer without another line. For a repaired key the store
    // already holds a good value by now; the float under PlayerMoney is still there, so in that
    // case the warning itself must not repeat.
    EXPECT_EQ(c.load(), c.expected);
    EXPECT_EQ(log.Count(c.warning), 1u) << ::testing::PrintToString(log.Lines());
    // Together with the count above this shows that the expected warning is the sole line, with no
    // second complaint from another reader of the same key.
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    if (*c.key) {
        EXPECT_EQ(StoredText(c.key), c.keptInStore) << "the repaired value is what the store keeps";
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, OutOfRangeStore, ::testing::ValuesIn(STORED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesBadInput, PendingPlaceBeyondTheFieldIsPaidAsTheLast) {
    PlayerPrefs::SetInt(Saves::SAVED_PLAYER_PLACE, 1000);
    LogCapture log;
    // Starts at 0 so that the 8 below can only have been written by the call. Eight is the last
    // place in a field of seven participants and the player.
    int place = 0;
    // False means a reward is still waiting: an impossible place is brought to the nearest real
    // one and paid, not thrown away.
    EXPECT_FALSE(Saves::IsPlayerRewardClaimed(place));
    EXPECT_EQ(place, 8);
    EXPECT_EQ(log.Count("stored PlayerReward holds 1000, which this game never writes; repaired to 8"), 1u)
        << ::testing::PrintToString(log.Lines());
}

TEST_F(SavesBadInput, ValuesTheGameWritesReadBackWithoutAWord) {
    // Captured from before the saves, because writing an ordinary value has to be as quiet as
    // reading it back.
    LogCapture log;
    Saves::SavePlayerCarType(CarType::Kafer);
    // Zero is a valid distance and differs from the default of 15.5, so reading 0 back shows that
    // the stored value was used and not taken for a missing one.
    Saves::SaveCameraDistance(0.0f);
    Saves::SaveControlsType(2);
    Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, 1.0f);
    EXPECT_EQ(Saves::LoadPlayerCarType(), CarType::Kafer);
    EXPECT_FLOAT_EQ(Saves::LoadCameraDistance(), 0.0f);
    // The argument is the fallback for a missing key. It differs from the stored 2, so a fallback
    // would be noticed.
    EXPECT_EQ(Saves::LoadControlsType(0), 2);
    EXPECT_FLOAT_EQ(Saves::LoadCarParameter(CarType::Kafer, UpgradeType::Engine), 1.0f);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(SavesBadInput, StandingsTextWithANulByteIsShownEscapedNotCut) {
    // The explicit length of 12 keeps the bytes after the NUL; built from the bare literal, the
    // string would end after "2;-1,5", at six characters.
    PlayerPrefs::SetString(Saves::LEAGUE_RATING_KEY, std::string("2;-1,5\0;0,4;", 12));
    LogCapture log;
    // Unlike a repeated or unknown participant, text that does not parse is refused as a whole and
    // gives no standings.
    EXPECT_FALSE(Saves::LoadLeagueRating());
    ASSERT_EQ(log.Lines().size(), 1u);
    // The log must show the NUL as the four characters \x00 and go on with the rest of the text,
    // up to the closing quote.
    EXPECT_NE(log.Lines().front().find("\"2;-1,5\\x00;0,4;\""), std::string::npos) << log.Lines().front();
}
