/*
 * Fills the player's one-line league summary from the saves, writing to whichever widgets are set.
 * The league container passed to Fill is not read.
 */
#include "hud/CompactRatingPanel.h"

#include "hud/HudTexts.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/Person.h"
#include "progress/Saves.h"
#include "uikit/FlagImage.h"

namespace Crashmoor {

void CompactRatingPanel::Describe(Fields<CompactRatingPanel>& f) {
    CM_FIELD(f, _positionLabel);
    CM_FIELD(f, _playerNameLabel);
    CM_FIELD(f, _playerScoreLabel);
    CM_FIELD(f, _flagImage);
}

void CompactRatingPanel::Fill(const ILeagueDataContainer&) {
    // The stored standings already belong to the current league.
    const PlayerResult r = Saves::GetPlayerLeagueResult();
    // The place is kept apart from the labels, so PlayerPlace gives the result of the last Fill
    // even with no label set, and 0 before the first.
    _playerPlace = r.place;
    const Person player = Person::CreatePlayerPerson();
    if (Text* t = _positionLabel.Get()) t->SetText(HudTexts::LeaguePositionText(r.place, r.totalParticipants));
    if (Text* t = _playerScoreLabel.Get()) t->SetText(std::to_string(r.score));
    if (Text* t = _playerNameLabel.Get()) t->SetText(player.Name);
    if (FlagImage* flag = _flagImage.Get()) flag->SetCountry(player.Country);
}

} // namespace Crashmoor
