#pragma once
// LeagueSettings: an authored league, the asset "Scriptables/Leagues/League_" + its number.
// Authored leagues are numbered from 0 without gaps; a league's _nextLeague names league
// number + 1, and the last authored league has none. After it the game plays generated
// leagues (LeagueDataContainer), numbered -(N + 1), -(N + 2), ... after authored league N.
//
// LoadLeague keeps the last generated league (a one-entry cache), so asking twice in a row
// for the same generated league gives the same object; any other generated league replaces
// it, and a league built anew is the same league again (same name, rewards, arena, drivers).

#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"
#include "progress/ILeagueDataContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

class LeagueDataContainer;

class LeagueSettings : public DataAsset, public ILeagueDataContainer {
public:
    static constexpr std::string_view PATH_PREFIX = "Scriptables/Leagues/League_";
    // What authored leagues may hold: rounds per league, and coins per reward.
    static constexpr int MAX_ROUNDS = 100;
    static constexpr int MAX_REWARD = 1'000'000;
    // Authored leagues counted at most (the game ships three).
    static constexpr int MAX_AUTHORED_LEAGUES = 1000;
    // The deepest generated league the game plays: leaving it plays it again. A league every
    // five minutes takes nearly ten years to get there, and its rewards stay far inside int
    // (a first place pays about 12 million coins a round down there).
    static constexpr int LOWEST_LEAGUE = -1'000'000;

    // League number x: the authored asset for x >= 0 (null when there is none), a generated
    // league for x < 0.
    static std::shared_ptr<ILeagueDataContainer> LoadLeague(int x);

    // "Prefix Noun League", drawn from |x| and the same for the same x on every launch.
    static std::string GenerateLeagueBaseName(int x);
    // The base name, followed by " " and a numeral when the player has completed generated
    // leagues of that base name before (their count is kept under the base name).
    static std::string GenerateLeagueName(int x);
    // The numeral of a count: hundreds as C, one L for more than 50, tens as X, units I..IX.
    // (So 50 is XXXXX and 100 is LXXXXX, as the league names have always been written.)
    static std::string LeagueNumeral(int count);
    // place > 3: low; 3: high; 2: 2 x high; 1 or below: 3 x high.
    static int CalculateReward(int place, int lowReward, int highReward);

    // Forgets the cached generated league (tests that swap the preference store).
    static void TEST_ClearGeneratedLeagueCache();

    int RoundsCount() const override { return _roundsCount; }
    std::string LeagueName() const override { return _leagueName; }
    Crashmoor::ArenaType ArenaType() const override { return _arenaType; }
    Color LeagueLabelColor() const override { return _leagueLabelColor; }
    const std::vector<std::shared_ptr<PersonSettings>>& Participants() const override { return _participants; }
    std::shared_ptr<LeagueSettings> NextLeague() const override { return _nextLeague; }
    int RoundLowReward() const override { return _roundLowReward; }
    int RoundHighReward() const override { return _roundHighReward; }
    int LeagueLowReward() const override { return _leagueLowReward; }
    int LeagueHighReward() const override { return _leagueHighReward; }

    static void Describe(Fields<LeagueSettings>& f);

    int _roundsCount = 3;
    int _roundLowReward = 50;
    int _roundHighReward = 200;
    int _leagueLowReward = 100;
    int _leagueHighReward = 500;
    std::string _leagueName;
    Crashmoor::ArenaType _arenaType = Crashmoor::ArenaType::Stadium;
    Color _leagueLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::shared_ptr<PersonSettings>> _participants;
    std::shared_ptr<LeagueSettings> _nextLeague;

private:
    static inline int _lastGeneratedLeagueIndex = 0;
    static inline std::shared_ptr<LeagueDataContainer> _lastGeneratedLeague;
};

} // namespace Crashmoor
