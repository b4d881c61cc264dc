#pragma once
// LeagueDataContainer: a generated league, built from its league number alone, so the same
// number gives the same league on every launch (the stored standings refer to its drivers
// by list index and stay valid). With i = |number|:
//   rounds 3; arena i mod 3 (Stadium, KickRoom, MallParking);
//   round rewards 200 + 10 (i div 5) and 450 + 20 (i div 5);
//   league rewards 350 + 30 (i div 10) and 1000 + 50 (i div 10);
//   seven distinct drivers drawn without replacement from every driver under
//   "Scriptables/Participants/" (in path order) by a generator seeded with i;
//   the name LeagueSettings::GenerateLeagueName(i); white label; no next league.

#include "progress/ILeagueDataContainer.h"

namespace Crashmoor {

class LeagueDataContainer : public ILeagueDataContainer {
public:
    static constexpr int DRIVERS_COUNT = 7;

    explicit LeagueDataContainer(int index);

    int RoundsCount() const override { return _roundsCount; }
    std::string LeagueName() const override { return _leagueName; }
    Crashmoor::ArenaType ArenaType() const override { return _arenaType; }
    Color LeagueLabelColor() const override { return _leagueLabelColor; }
    const std::vector<std::shared_ptr<PersonSettings>>& Participants() const override { return _participants; }
    std::shared_ptr<LeagueSettings> NextLeague() const override { return nullptr; }
    int RoundLowReward() const override { return _roundLowReward; }
    int RoundHighReward() const override { return _roundHighReward; }
    int LeagueLowReward() const override { return _leagueLowReward; }
    int LeagueHighReward() const override { return _leagueHighReward; }

private:
    int _roundsCount = 3;
    std::string _leagueName;
    Crashmoor::ArenaType _arenaType = Crashmoor::ArenaType::Stadium;
    Color _leagueLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::shared_ptr<PersonSettings>> _participants;
    int _roundLowReward = 0;
    int _roundHighReward = 0;
    int _leagueLowReward = 0;
    int _leagueHighReward = 0;
};

} // namespace Crashmoor
