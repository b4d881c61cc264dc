/*
 * Turns places into coins and indexes into persons from the amounts and driver list a concrete
 * league supplies; the Apply methods pay into Saves.
 */
#include "progress/ILeagueDataContainer.h"

#include "progress/LeagueSettings.h"
#include "progress/Saves.h"

namespace Crashmoor {

int ILeagueDataContainer::GetRoundReward(int place) const {
    return LeagueSettings::CalculateReward(place, RoundLowReward(), RoundHighReward());
}

int ILeagueDataContainer::GetLeagueReward(int place) const {
    return LeagueSettings::CalculateReward(place, LeagueLowReward(), LeagueHighReward());
}

Person ILeagueDataContainer::GetPerson(int index) const {
    const auto& participants = Participants();
    // A null slot in the list also falls back to the player.
    if (index >= 0 && static_cast<size_t>(index) < participants.size() && participants[index])
        return Person(index, *participants[index]);
    return Person::CreatePlayerPerson();
}

void ILeagueDataContainer::ApplyPlayerRoundReward(int place, int modifier) const {
    const bool first = Saves::TryGetFirstReward();
    // With a high reward of 200, a first reward at place 2 with modifier 2 pays 2 * 2 * 400 =
    // 1600.
    Saves::AddCoins(modifier * (first ? 2 : 1) * GetRoundReward(place));
}

void ILeagueDataContainer::ApplyPlayerLeagueReward() const {
    const int place = Saves::GetPlayerLeagueResult().place;
    // CalculateReward pays any place below 1 like a first place, so the check keeps such a place
    // from earning three times the high amount.
    if (place > 0) Saves::AddCoins(GetLeagueReward(place));
}

} // namespace Crashmoor
