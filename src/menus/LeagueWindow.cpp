/*
 * Writes a league's name, stage and colour into the header widgets, skipping those that are not
 * set. Fill without arguments loads the league by its saved number and passes it on to the other
 * Fill.
 */
#include "menus/LeagueWindow.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"

namespace Crashmoor {

void LeagueWindow::Describe(Fields<LeagueWindow>& f) {
    CM_FIELD(f, _leagueNameLabel);
    CM_FIELD(f, _stageLabel);
    CM_FIELD(f, _colouredBackImage);
}

std::string LeagueWindow::StageText(int roundsDone, int roundsCount) {
    return "Stage " + std::to_string(roundsDone) + "/" + std::to_string(roundsCount);
}

void LeagueWindow::Fill() {
    // A league that cannot be loaded leaves the header as it was.
    if (const auto league = LeagueSettings::LoadLeague(Saves::LoadCurrentLeagueNumber())) Fill(*league);
}

void LeagueWindow::Fill(const ILeagueDataContainer& settings) {
    if (Text* name = _leagueNameLabel.Get()) name->SetText(settings.LeagueName());
    // The rounds done come from the save whichever league is passed, so the text fits only the
    // current league.
    if (Text* stage = _stageLabel.Get()) stage->SetText(StageText(Saves::LoadRoundIndex(), settings.RoundsCount()));
    if (Image* back = _colouredBackImage.Get()) back->SetColor(settings.LeagueLabelColor());
}

} // namespace Crashmoor
