// Leagues: the authored ones in content, generated ones from their number, names with
// numerals, rewards by place and their payment, persons, countries and the standings order.
#include "progress/LeagueDataContainer.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

using LeagueTest = SessionFixture;

// Checks league data from loading to payout: the authored chain counted up from 0, leagues
// generated from negative numbers, their names, rewards, drivers and persons, and the order of
// standings. Most tests load a league through LeagueSettings and compare its getters with fixed
// amounts or with a neighbouring league, while the payment tests read the saved coins after each
// payout. Saves and preferences are shared state within a test, so the order of calls matters
// there. Strength adds up three character parameters to give drivers one comparable number.
float Strength(const PersonSettings& p) {
    const auto& c = p.CharacterSettings();
    return c.SpeedParameter() + c.ControlsParameter() + c.MassParameter();
}

TEST_F(LeagueTest, AuthoredLeaguesAreChainedWithRisingRewardsAndStrongerDrivers) {
    std::vector<std::shared_ptr<ILeagueDataContainer>> leagues;
    // The loop has no upper bound: it ends at the first league without a next one, or when a
    // number in the chain fails to load.
    for (int x = 0;; ++x) {
        auto league = LeagueSettings::LoadLeague(x);
        ASSERT_TRUE(league) << "authored leagues are numbered without gaps: " << x;
        leagues.push_back(league);
        if (!league->NextLeague()) break;
        // Pointers are compared, so the link and the lookup by number must give the very same
        // object, not just equal data.
        EXPECT_EQ(league->NextLeague(), LeagueSettings::LoadLeague(x + 1)) << "next league of " << x;
    }
    ASSERT_GE(leagues.size(), 3u);
    // A positive number past the authored leagues gives null; generated leagues are reached by
    // negative numbers.
    EXPECT_FALSE(LeagueSettings::LoadLeague(static_cast<int>(leagues.size())));
    std::set<std::string> names;
    for (size_t i = 0; i < leagues.size(); ++i) {
        const auto& league = *leagues[i];
        SCOPED_TRACE(league.LeagueName());
        EXPECT_FALSE(league.LeagueName().empty());
        names.insert(league.LeagueName());
        EXPECT_GE(league.RoundsCount(), 1);
        ASSERT_GE(league.Participants().size(), 1u);
        // Seven drivers and the player fill a round of eight.
        EXPECT_LE(league.Participants().size(), 7u);
        std::set<const PersonSettings*> distinct;
        for (const auto& p : league.Participants()) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->CarVisualSettings()) << p->Name();
            EXPECT_NE(p->CarType(), CarType::Undefined) << p->Name();
            distinct.insert(p.get());
        }
        EXPECT_EQ(distinct.size(), league.Participants().size());
        if (i == 0) continue;
        const auto& before = *leagues[i - 1];
        EXPECT_GT(league.GetRoundReward(1), before.GetRoundReward(1));
        EXPECT_GT(league.GetRoundReward(4), before.GetRoundReward(4));
        EXPECT_GT(league.GetLeagueReward(1), before.GetLeagueReward(1));
        EXPECT_GT(league.GetLeagueReward(4), before.GetLeagueReward(4));
        // The starting values only work for strengths from 0 to 100. Neither list is empty here,
        // as the size check above has already passed for both leagues.
        float strongestBefore = 0.0f, weakestNow = 100.0f;
        for (const auto& p : before.Participants()) strongestBefore = std::max(strongestBefore, Strength(*p));
        for (const auto& p : league.Participants()) weakestNow = std::min(weakestNow, Strength(*p));
        // The ranges may not even touch: the weakest driver of this league has to beat the
        // strongest of the previous one.
        EXPECT_LT(strongestBefore, weakestNow) << "each league's drivers are stronger than the one before";
    }
    EXPECT_EQ(names.size(), leagues.size());
    const auto last = leagues.back();
    // The number is the negated count of authored leagues: with three of them, 0 to 2, the first
    // generated one is -3.
    const auto firstGenerated = LeagueSettings::LoadLeague(-static_cast<int>(leagues.size()));
    EXPECT_GE(firstGenerated->GetRoundReward(1), last->GetRoundReward(1)) << "generated leagues pay at least as much";
}

TEST_F(LeagueTest, DriverPoolHasEnoughVariedDrivers) {
    const auto pool = Resources::LoadAll<PersonSettings>(PersonSettings::FOLDER);
    ASSERT_GE(pool.size(), 12u);
    std::set<std::string> names;
    std::set<Country> countries;
    std::set<CarType> cars;
    for (const auto& p : pool) {
        names.insert(p->Name());
        countries.insert(p->Country());
        cars.insert(p->CarType());
    }
    // Person compares by name and country, so two drivers sharing both would count as the same
    // person.
    EXPECT_EQ(names.size(), pool.size()) << "every driver has a name of their own";
    EXPECT_GE(countries.size(), 8u);
    EXPECT_GE(cars.size(), 4u);
}

// The four amounts share a type and are filled by position, so a swapped pair in a row would still
// compile.
struct GeneratedCase {
    int index;
    int roundLow, roundHigh, leagueLow, leagueHigh;
    ArenaType arena;
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GeneratedLeague : public SessionFixture, public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(GeneratedLeague, RewardsAndArenaFollowItsNumber) {
    const GeneratedCase& c = GetParam();
    auto league = LeagueSettings::LoadLeague(c.index);
    ASSERT_TRUE(league);
    EXPECT_EQ(league->RoundsCount(), 3);
    EXPECT_EQ(league->RoundLowReward(), c.roundLow);
    EXPECT_EQ(league->RoundHighReward(), c.roundHigh);
    EXPECT_EQ(league->LeagueLowReward(), c.leagueLow);
    EXPECT_EQ(league->LeagueHighReward(), c.leagueHigh);
    EXPECT_EQ(league->ArenaType(), c.arena);
    // Generated leagues are not chained, so code that follows NextLeague stops here and has to go
    // on by number.
    EXPECT_FALSE(league->NextLeague());
    EXPECT_EQ(league->LeagueLabelColor(), Color(1.0f));
    EXPECT_EQ(league->Participants().size(), 7u);
    EXPECT_EQ(league->LeagueName(), LeagueSettings::GenerateLeagueName(c.index));
}

// Rewards rise in steps, not with each number: -5 and -7 pay the same. The arenas in these rows
// fit the remainder of |x| divided by 3: 3 leaves 0 (Stadium), 7 and 10 leave 1 (KickRoom), 5 and
// 125 leave 2 (MallParking).
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedLeague,
                         ::testing::Values(GeneratedCase{-3, 200, 450, 350, 1000, ArenaType::Stadium},
                                           GeneratedCase{-5, 210, 470, 350, 1000, ArenaType::MallParking},
                                           GeneratedCase{-7, 210, 470, 350, 1000, ArenaType::KickRoom},
                                           GeneratedCase{-10, 220, 490, 380, 1050, ArenaType::KickRoom},
                                           GeneratedCase{-125, 450, 950, 710, 1600, ArenaType::MallParking}));

TEST_F(LeagueTest, SameNumberSameLeagueAndTheLastOneIsKept) {
    auto first = LeagueSettings::LoadLeague(-4);
    EXPECT_EQ(LeagueSettings::LoadLeague(-4), first) << "asked twice in a row: the same object";
    auto other = LeagueSettings::LoadLeague(-5);
    // Loading -5 has pushed -4 out, as a single generated league is kept. The pointer in first
    // still holds the old object, so the new one cannot reuse its address and the comparison below
    // is reliable.
    auto again = LeagueSettings::LoadLeague(-4);
    EXPECT_NE(again, first) << "built anew";
    EXPECT_EQ(again->LeagueName(), first->LeagueName());
    EXPECT_EQ(again->ArenaType(), first->ArenaType());
    EXPECT_EQ(again->GetRoundReward(1), first->GetRoundReward(1));
    // Equal vectors of pointers mean the same driver objects in the same order, so the draw
    // depends on the number and not on what was loaded in between.
    EXPECT_EQ(again->Participants(), first->Participants());
    EXPECT_NE(other->Participants(), first->Participants());
}

TEST_F(LeagueTest, GeneratedLeaguesNeverListADriverTwice) {
    std::set<std::vector<std::shared_ptr<PersonSettings>>> lineUps;
    for (int x = -3; x >= -300; --x) {
        // Built directly, so the league kept by LoadLeague plays no part in this loop.
        LeagueDataContainer league(x);
        std::set<const PersonSettings*> distinct;
        for (const auto& p : league.Participants()) distinct.insert(p.get());
        ASSERT_EQ(distinct.size(), 7u) << "league " << x;
        lineUps.insert(league.Participants());
    }
    // The loop covers 298 leagues. Line-ups are compared in order, so the same seven drivers in
    // another order count as a different one.
    EXPECT_GT(lineUps.size(), 250u) << "the draw differs from league to league";
}

struct NumeralCase {
    int count;
    const char* numeral;
};

class LeagueNumeral : public ::testing::TestWithParam<NumeralCase> {};

TEST_P(LeagueNumeral, IsWrittenAsLeagueNamesAlwaysWere) {
    EXPECT_EQ(LeagueSettings::LeagueNumeral(GetParam().count), GetParam().numeral);
}

// These are not standard Roman numerals. L and C are used only when the rest is above 50 or 100,
// not equal to it, and 40 is four X. So 50 is XXXXX, 51 is L and I, 99 is L, XXXX and IX, and 100
// is L followed by the 50 left over as XXXXX.
INSTANTIATE_TEST_SUITE_P(Cases, LeagueNumeral,
                         ::testing::Values(NumeralCase{0, ""}, NumeralCase{1, "I"}, NumeralCase{4, "IV"},
                                           NumeralCase{9, "IX"}, NumeralCase{10, "X"}, NumeralCase{14, "XIV"},
                                           NumeralCase{50, "XXXXX"}, NumeralCase{51, "LI"}, NumeralCase{60, "LX"},
                                           NumeralCase{99, "LXXXXIX"}, NumeralCase{100, "LXXXXX"},
                                           NumeralCase{101, "CI"}, NumeralCase{260, "CCLX"}));

TEST_F(LeagueTest, GeneratedNamesCarryTheCountOfTheirBaseNameCompleted) {
    const std::string base = LeagueSettings::GenerateLeagueBaseName(-9);
    EXPECT_EQ(base, LeagueSettings::GenerateLeagueBaseName(9)) << "the name depends on |x| only";
    EXPECT_NE(base.find(" League"), std::string::npos);
    // This has to come before the loop below stores a count: without one, the name is the bare
    // base name.
    EXPECT_EQ(LeagueSettings::GenerateLeagueName(-9), base);
    for (const auto& [count, suffix] : std::vector<std::pair<int, std::string>>{{1, " I"}, {10, " X"}, {14, " XIV"}}) {
        // The count is stored under the base name itself, so changing how base names are made
        // would lose the counts already saved. It is read again at each call, which is why the
        // name changes at once.
        PlayerPrefs::SetInt(base, count);
        EXPECT_EQ(LeagueSettings::GenerateLeagueName(-9), base + suffix);
    }
}

TEST(LeagueRewards, ByPlaceWithTheDefaultAmounts) {
    const LeagueSettings defaults;
    // The three arrays are matched by index and must stay equally long. The first three places get
    // three, two and one times a unit, 200 for a round and 500 for a league; from fourth place on
    // a flat low amount is paid. Places below 1 are paid as first.
    const int places[] = {-1, 0, 1, 2, 3, 4, 8};
    const int round[] = {600, 600, 600, 400, 200, 50, 50};
    const int league[] = {1500, 1500, 1500, 1000, 500, 100, 100};
    for (size_t i = 0; i < std::size(places); ++i) {
        EXPECT_EQ(defaults.GetRoundReward(places[i]), round[i]) << "place " << places[i];
        EXPECT_EQ(defaults.GetLeagueReward(places[i]), league[i]) << "place " << places[i];
    }
}

// First place earns 600, three times the asserted 200. The first payment is doubled to 1200, the
// second adds a plain 600 to make 1800, and fifth place with 2 as the second argument adds 100.
TEST_F(LeagueTest, FirstRoundRewardEverIsDoubledOnce) {
    auto league = LeagueSettings::LoadLeague(0);
    ASSERT_EQ(league->RoundHighReward(), 200);
    league->ApplyPlayerRoundReward(1, 1);
    EXPECT_EQ(Saves::LoadCoins(), 1200);
    league->ApplyPlayerRoundReward(1, 1);
    EXPECT_EQ(Saves::LoadCoins(), 1800);
    league->ApplyPlayerRoundReward(5, 2);
    EXPECT_EQ(Saves::LoadCoins(), 1900);
}

TEST_F(LeagueTest, LeagueRewardGoesByTheStoredPlaceOrTheLastPlace) {
    auto league = LeagueSettings::LoadLeague(0);
    league->ApplyPlayerLeagueReward();
    EXPECT_EQ(Saves::LoadCoins(), league->GetLeagueReward(8)) << "no standings: last of eight";
    Saves::SaveLeagueRating(std::vector<RatingPosition>{{3, 900}, {-1, 850}, {4, 600}});
    league->ApplyPlayerLeagueReward();
    // Coins add up over both calls, so the earlier payment is part of the sum. The player's 850
    // points stand behind 900, which makes second place.
    EXPECT_EQ(Saves::LoadCoins(), league->GetLeagueReward(8) + league->GetLeagueReward(2));
}

TEST_F(LeagueTest, PersonsByLeagueListIdentifier) {
    auto league = LeagueSettings::LoadLeague(0);
    const Person player = league->GetPerson(-1);
    EXPECT_TRUE(player.IsPlayer);
    EXPECT_EQ(player.Name, "Player");
    EXPECT_EQ(player.LeagueListID, -1);
    EXPECT_EQ(player.Country, Country::UK_USA);
    const Person first = league->GetPerson(0);
    EXPECT_FALSE(first.IsPlayer);
    EXPECT_EQ(first.LeagueListID, 0);
    EXPECT_EQ(first.Name, league->Participants()[0]->Name());
    EXPECT_EQ(first.Country, league->Participants()[0]->Country());
    // Identifiers outside the list give the player instead of failing, so a wrong identifier does
    // not show up as an error.
    for (int outside : {7, 100, -2}) EXPECT_TRUE(league->GetPerson(outside).IsPlayer) << outside;

    const Person undefined = Person::UndefinedPerson();
    EXPECT_EQ(undefined.Name, "Undefined");
    EXPECT_FALSE(undefined.IsPlayer);
    // The undefined person shares -1 with the player, so the identifier alone does not tell them
    // apart; IsPlayer does.
    EXPECT_EQ(undefined.LeagueListID, -1);
    Person twin = first;
    twin.LeagueListID = 5;
    EXPECT_EQ(twin, first) << "the same driver by name and country";
    // Picks a country that surely differs from the driver's own, whichever driver comes first in
    // the league.
    twin.Country = Country::Vietnam == first.Country ? Country::Sweden : Country::Vietnam;
    EXPECT_NE(twin, first);
}

struct LanguageCase {
    SystemLanguage language;
    Country country;
};

class PlayerCountry : public SessionFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PlayerCountry, ComesFromTheDevicesLanguage) {
    // The override must be set before the person is created, because the country is worked out at
    // that moment.
    Application::SetSystemLanguageOverride(GetParam().language);
    EXPECT_EQ(Person::CreatePlayerPerson().Country, GetParam().country);
    EXPECT_EQ(EnumName(Person::CreatePlayerPerson().Country), EnumName(GetParam().country));
}

// A language without a country of its own in the game gives Undefined; it does not fall back to
// UK_USA.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCountry,
    ::testing::Values(LanguageCase{SystemLanguage::Chinese, Country::China},
                      LanguageCase{SystemLanguage::ChineseSimplified, Country::China},
                      LanguageCase{SystemLanguage::ChineseTraditional, Country::China},
                      LanguageCase{SystemLanguage::English, Country::UK_USA},
                      LanguageCase{SystemLanguage::French, Country::France},
                      LanguageCase{SystemLanguage::German, Country::Germany},
                      LanguageCase{SystemLanguage::Italian, Country::Italy},
                      LanguageCase{SystemLanguage::Russian, Country::Russia},
                      LanguageCase{SystemLanguage::Spanish, Country::Spain},
                      LanguageCase{SystemLanguage::Portuguese, Country::Undefined},
                      LanguageCase{SystemLanguage::Japanese, Country::Undefined},
                      LanguageCase{SystemLanguage::Unknown, Country::Undefined}));

// Two computer drivers with equal points compare as 0, so their order rests on the sort being
// stable: 2 stays ahead of 5, and 0 ahead of 3. The player moves from behind both drivers with 100
// points to the front of them, but not past those with 300.
TEST(Standings, MorePointsFirstThePlayerFirstOnATieOthersKeepTheirOrder) {
    std::vector<RatingPosition> standings{{2, 100}, {0, 300}, {5, 100}, {-1, 100}, {3, 300}, {1, 0}};
    SortStandings(standings);
    EXPECT_EQ(standings, (std::vector<RatingPosition>{{0, 300}, {3, 300}, {-1, 100}, {2, 100}, {5, 100}, {1, 0}}));
    EXPECT_LT(RatingPosition(-1, 5).CompareTo(RatingPosition(2, 5)), 0);
    EXPECT_GT(RatingPosition(2, 5).CompareTo(RatingPosition(-1, 5)), 0);
    EXPECT_EQ(RatingPosition(2, 5).CompareTo(RatingPosition(3, 5)), 0);
    EXPECT_LT(RatingPosition(2, 6).CompareTo(RatingPosition(-1, 5)), 0);
}

} // namespace

// Stored standings name drivers by their place in a league's list, so a change to the
// generator would silently hand one driver's points to another: these leagues are pinned.
struct GoldenLeague {
    int index;
    const char* baseName;
    // The position in this list is the identifier used in standings: 0 in league -3 means the
    // first name of its row.
    std::vector<std::string> drivers;
};
class GeneratedLeagueGolden : public SessionFixture, public ::testing::WithParamInterface<GoldenLeague> {};

TEST_P(GeneratedLeagueGolden, KeepsItsNameAndDriversInOrder) {
    const GoldenLeague& g = GetParam();
    // The base name is checked, not the full one, so a stored count of completed leagues cannot
    // change the result.
    EXPECT_EQ(LeagueSettings::GenerateLeagueBaseName(g.index), g.baseName);
    const auto league = LeagueSettings::LoadLeague(g.index);
    ASSERT_TRUE(league);
    std::vector<std::string> names;
    for (const auto& p : league->Participants()) names.push_back(p->Name());
    EXPECT_EQ(names, g.drivers);
}

// The sign is dropped from the test names, since GoogleTest accepts only letters, digits and
// underscores there: -57 becomes League57.
INSTANTIATE_TEST_SUITE_P(
    Pinned, GeneratedLeagueGolden,
    ::testing::Values(
        GoldenLeague{-3, "Hot Wheel League", {"Nadia Cobblestone", "Emre Tollgate", "Mei-ling Stormgear", "Kenji Sparkbolt", "Dmitri Halfshaft", "Greta Anvilheart", "Sven Axlegrim"}},
        GoldenLeague{-4, "Diamond Burner League", {"Ada Wreckwright", "Oksana Grillwire", "Emre Tollgate", "Dmitri Halfshaft", "Marco Thunderlatch", "Sven Axlegrim", "Ivy Gasket"}},
        GoldenLeague{-10, "Mighty Engine League", {"Minh Cindercoil", "Mei-ling Stormgear", "Emre Tollgate", "Pim Dovetail", "Feng Blastplate", "Bruno Crankshaw", "Eleni Brakewater"}},
        GoldenLeague{-57, "Brilliant Tyre League", {"Greta Anvilheart", "Bruno Crankshaw", "Sunee Marrowick", "Tomasz Rivetti", "Emre Tollgate", "Ada Wreckwright", "Pim Dovetail"}}),
    [](const auto& info) { return "League" + std::to_string(-info.param.index); });
