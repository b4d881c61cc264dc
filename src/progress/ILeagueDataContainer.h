#pragma once
// ILeagueDataContainer: one league — a run of rounds in one arena against a fixed group of
// computer drivers. Either an authored LeagueSettings asset (leagues 0, 1, ...) or a
// LeagueDataContainer generated from its (negative) league number. League data never
// changes once loaded.
//
// Rewards by the player's 1-based place, the same rule for rounds and leagues with their own
// low and high amounts: place 1 (or below) pays 3 x high, place 2 pays 2 x high, place 3
// pays high, any lower place pays low. The first round reward ever paid is doubled
// (Saves::TryGetFirstReward).

#include "common/ArenaType.h"
#include "platform/core/Math.h"
#include "progress/Person.h"
#include "progress/PersonSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

class LeagueSettings;

class ILeagueDataContainer {
public:
    virtual ~ILeagueDataContainer() = default;

    virtual int RoundsCount() const = 0;
    virtual std::string LeagueName() const = 0;
    virtual Crashmoor::ArenaType ArenaType() const = 0;
    virtual Color LeagueLabelColor() const = 0;
    // The computer drivers in list order (the index is the league list identifier).
    virtual const std::vector<std::shared_ptr<PersonSettings>>& Participants() const = 0;
    // The authored league that follows, or null.
    virtual std::shared_ptr<LeagueSettings> NextLeague() const = 0;

    // The amounts the rewards are computed from (coins).
    virtual int RoundLowReward() const = 0;
    virtual int RoundHighReward() const = 0;
    virtual int LeagueLowReward() const = 0;
    virtual int LeagueHighReward() const = 0;

    int GetRoundReward(int place) const;
    int GetLeagueReward(int place) const;
    // -1 gives the player; an index of the participant list gives that driver; any other
    // index (outside the data) also gives the player.
    Person GetPerson(int index) const;
    // Pays the round reward of `place` times `modifier`, doubled the first time ever.
    void ApplyPlayerRoundReward(int place, int modifier) const;
    // Pays the league reward of the player's place in the stored standings (last place when
    // nothing is stored).
    void ApplyPlayerLeagueReward() const;
};

} // namespace Crashmoor
