/*
 * Settles rewards through the current league and then advances the saved progress, so that a run
 * without a player can go from fight to fight.
 */
#include "launcher/BetweenFights.h"

#include "platform/app/Log.h"
#include "progress/Saves.h"

namespace Crashmoor {

bool BetweenFights::MenuStarts() {
    if (Saves::IsFirstLaunch()) return true;
    const auto league = Saves::GetCurrentLeague();
    if (!league) return false;
    int place = 0;
    if (!Saves::IsPlayerRewardClaimed(place)) {
        league->ApplyPlayerRoundReward(place, 1);
        Saves::IncreaseLeagueStage();
        Log::Info("unclaimed reward");
    }
    // Read after the round above is settled, so one call can settle both a round and a finished
    // league.
    if (Saves::LoadRoundIndex() >= league->RoundsCount()) {
        league->ApplyPlayerLeagueReward();
        Saves::IncreaseLeagueIndex();
        Log::Info("league up");
    }
    return false;
}

void BetweenFights::SkipFinishPanel(int playerPlace) {
    // Without a current league nothing is paid, but the reward is still marked claimed and the
    // stage advances.
    if (const auto league = Saves::GetCurrentLeague()) league->ApplyPlayerRoundReward(playerPlace, 1);
    Saves::PlayerRewardClaimed();
    Saves::IncreaseLeagueStage();
}

bool BetweenFights::ClaimLeagueRewardIfComplete() {
    const auto league = Saves::GetCurrentLeague();
    if (!league || Saves::LoadRoundIndex() < league->RoundsCount()) return false;
    league->ApplyPlayerLeagueReward();
    Saves::IncreaseLeagueIndex();
    return true;
}

} // namespace Crashmoor
