/*
 * Pays out a finished league in two steps. Show takes the league and its number from the save,
 * then works out the place and the reward text; Button_Claim checks that remembered number against
 * the save before paying.
 */
#include "menus/LeagueRewardPanel.h"

#include "menus/MenuLeagueRating.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/Saves.h"

namespace Crashmoor {

void LeagueRewardPanel::Describe(Fields<LeagueRewardPanel>& f) {
    CM_FIELD(f, _leagueRating);
    CM_FIELD(f, _rewardLabel);
    CM_FIELD(f, _claimButton);
}

void LeagueRewardPanel::Awake() { BindButton(); }

// Called from Awake and again from Show; the Active check keeps it to one live subscription.
void LeagueRewardPanel::BindButton() {
    if (Button* b = _claimButton.Get(); b && !_claimClick.Active())
        _claimClick = b->OnClickEvent.Subscribe([this] { Button_Claim(); });
}

void LeagueRewardPanel::Show() {
    GetGameObject().SetActive(true);
    BindButton();
    _leagueSettings = Saves::GetCurrentLeague();
    _leagueNumber = Saves::LoadCurrentLeagueNumber();
    // Reset before the early return, so a panel shown without a league can still be closed by its
    // button.
    _claimed = false;
    if (!_leagueSettings) return;
    if (MenuLeagueRating* rating = _leagueRating.Get()) {
        rating->Fill(*_leagueSettings);
        // Read only after Fill, which sets the place.
        _playerPlace = rating->PlayerPlace();
    } else {
        _playerPlace = Saves::GetPlayerLeagueResult().place;
    }
    if (Text* label = _rewardLabel.Get()) label->SetText(std::to_string(_leagueSettings->GetLeagueReward(_playerPlace)));
}

void LeagueRewardPanel::Button_Claim() {
    if (_claimed) return;
    _claimed = true;
    // Only while the league shown is still the player's and complete: otherwise it has been
    // paid already.
    if (_leagueSettings && Saves::LoadCurrentLeagueNumber() == _leagueNumber &&
        Saves::LoadRoundIndex() >= _leagueSettings->RoundsCount()) {
        // In a league of 3 rounds the saved index must have reached 3; at 2 nothing is paid, yet
        // the panel still hides.
        _leagueSettings->ApplyPlayerLeagueReward();
        Saves::IncreaseLeagueIndex();
    }
    GetGameObject().SetActive(false);
}

} // namespace Crashmoor
