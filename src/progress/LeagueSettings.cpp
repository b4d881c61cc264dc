/*
 * Turns a league number into league data, builds the names of generated leagues, prices a
 * finishing place and declares what authored leagues may hold. Names and saved progress depend on
 * each other: Saves stores a completed count under the base name made here, and GenerateLeagueName
 * reads that count back to choose the numeral. A number must therefore keep yielding the same base
 * name.
 */
#include "progress/LeagueSettings.h"

#include "common/GameConstants.h"

#include "platform/app/SeededRandom.h"
#include "platform/resources/Resources.h"
#include "progress/LeagueDataContainer.h"
#include "progress/Saves.h"

#include <cstdlib>

namespace Crashmoor {
namespace {

// Changing or reordering these words or NOUNS renames generated leagues, and counts stored under
// the old base names are no longer found.
constexpr const char* PREFIXES[] = {"Diamond ", "Burning ", "Brilliant ", "Rusty ", "Giant ",
                                    "Mighty ",  "Hot ",     "Monster ",   "Heavy "};
constexpr const char* NOUNS[] = {"Tyre", "Wheel", "Road", "Hammer", "Driver", "Engine", "Burner", "Fender", "Wreck"};
constexpr const char* UNITS[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
constexpr int WORD_CHOICES = 9;

} // namespace

std::shared_ptr<ILeagueDataContainer> LeagueSettings::LoadLeague(int x) {
    if (x >= 0) return Resources::Load<LeagueSettings>(std::string(PATH_PREFIX) + std::to_string(x));
    if (x == _lastGeneratedLeagueIndex && _lastGeneratedLeague) return _lastGeneratedLeague;
    // The index is set after construction, so a constructor that throws leaves the old league and
    // its index paired.
    _lastGeneratedLeague = std::make_shared<LeagueDataContainer>(x);
    _lastGeneratedLeagueIndex = x;
    return _lastGeneratedLeague;
}

std::string LeagueSettings::GenerateLeagueBaseName(int x) {
    // Widened before taking the absolute value, because the lowest int has no positive int
    // counterpart. The prefix must be drawn before the noun, as swapping the draws changes the
    // names.
    SeededRandom random(std::llabs(static_cast<long long>(x)));
    const int prefix = random.Next(0, WORD_CHOICES);
    const int noun = random.Next(0, WORD_CHOICES);
    return std::string(PREFIXES[prefix]) + NOUNS[noun] + " League";
}

std::string LeagueSettings::GenerateLeagueName(int x) {
    const std::string base = GenerateLeagueBaseName(x);
    const int completed = Saves::LoadCompletedLeaguesCount(base);
    if (completed <= 0) return base; // a negative count can only come from a damaged store
    return base + " " + LeagueNumeral(completed);
}

// For example, 267 gives CC and leaves 67, then L leaves 17, X leaves 7, and VII ends it: CCLXVII.
std::string LeagueSettings::LeagueNumeral(int count) {
    std::string numeral;
    int c = count;
    if (c > 100) {
        numeral.append(static_cast<size_t>(c / 100), 'C');
        c %= 100;
    }
    if (c > 50) {
        numeral += 'L';
        c -= 50;
    }
    if (c >= 10) {
        numeral.append(static_cast<size_t>(c / 10), 'X');
        c %= 10;
    }
    if (c > 0) numeral += UNITS[c];
    return numeral;
}

int LeagueSettings::CalculateReward(int place, int lowReward, int highReward) {
    if (place > 3) return lowReward;
    if (place == 3) return highReward;
    if (place == 2) return 2 * highReward;
    return 3 * highReward;
}

void LeagueSettings::TEST_ClearGeneratedLeagueCache() {
    _lastGeneratedLeague.reset();
    // LoadLeague compares only negative numbers with this index, so 0 matches no request.
    _lastGeneratedLeagueIndex = 0;
}

void LeagueSettings::Describe(Fields<LeagueSettings>& f) {
    // Rewards stay far enough below int's end that a first place (three times the high
    // reward) and a doubled first reward still fit.
    CM_FIELD(f, _roundsCount).Range(1, MAX_ROUNDS);
    CM_FIELD(f, _roundLowReward).Range(0, MAX_REWARD);
    CM_FIELD(f, _roundHighReward).Range(0, MAX_REWARD);
    CM_FIELD(f, _leagueLowReward).Range(0, MAX_REWARD);
    CM_FIELD(f, _leagueHighReward).Range(0, MAX_REWARD);
    CM_FIELD(f, _leagueName);
    CM_FIELD(f, _arenaType);
    CM_FIELD(f, _leagueLabelColor);
    // The player's car and at most seven others: the arena, the HUD and the standings hold eight.
    CM_FIELD(f, _participants).NotEmpty().AtMost(GameConstants::MAX_PLAYERS_COUNT - 1);
    CM_FIELD(f, _nextLeague);
}

} // namespace Crashmoor
