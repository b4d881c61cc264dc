/*
 * Turns a league's standings into rows on screen. Fill takes the saved rating, or builds a
 * zero-point one, has PrepareLines provide that many rows, then writes them in the order given,
 * without sorting. `_ratingLines` links the two steps: its index is the place minus one, and an
 * entry may be empty.
 */
#include "menus/MenuLeagueRating.h"

#include "menus/RatingWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Template.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/Saves.h"
#include "uikit/RatingLine.h"

#include <algorithm>

namespace Crashmoor {

// This template's body is visible in this source alone, so the derived list's Describe has to be
// defined here too.
template <class S>
void MenuLeagueRating::DescribeBase(Fields<S>& f) {
    CM_FIELD(f, _zeroLine);
    CM_FIELD(f, _linesHost);
    CM_FIELD(f, _lineTemplate);
    CM_FIELD(f, _visibleLinesCount);
}

void MenuLeagueRating::Describe(Fields<MenuLeagueRating>& f) { DescribeBase(f); }

// The fight's list is described here, beside its base's fields.
void RatingWindow::Describe(Fields<RatingWindow>& f) {
    DescribeBase(f);
    CM_FIELD(f, _subscribeToRating);
    CM_FIELD(f, _showFinalRating);
}

void MenuLeagueRating::PrepareLines(int length) {
    length = std::max(length, 0);
    _visibleLinesCount = length;
    _ratingLines.assign(static_cast<size_t>(length), Ref<RatingLine>{});
    GameObject* host = _linesHost.Get();
    RatingLine* zero = _zeroLine.Get();
    if (length > 0) _ratingLines[0] = zero;
    // Without a host or zero line no further rows are made; the entries stay empty and Fill skips
    // them.
    if (!host || !zero) return;
    for (int i = 1; i < length; ++i) {
        const auto index = static_cast<size_t>(i);
        // For 10 rows and a host with 4 children, rows 1 to 3 reuse children and rows 4 to 9 are
        // made from the template.
        GameObject* row = host->Child(index);
        if (!row && _lineTemplate) row = Instantiate(GetWorld(), *_lineTemplate, host);
        _ratingLines[index] = row ? row->GetComponent<RatingLine>() : nullptr;
    }
    for (size_t i = static_cast<size_t>(length); i < host->ChildCount(); ++i) host->Child(i)->SetActive(false);
}

void MenuLeagueRating::Fill(const ILeagueDataContainer& league) {
    std::vector<RatingPosition> rows;
    if (auto stored = Saves::LoadLeagueRating()) {
        rows = std::move(*stored);
    } else {
        const int n = static_cast<int>(league.Participants().size());
        // With 9 participants the ids run from 0 to 8 and the player becomes row 10.
        for (int i = 0; i < n; ++i) rows.emplace_back(i, 0);
        rows.emplace_back(Person::PLAYER_LIST_ID, 0);
    }
    PrepareLines(static_cast<int>(rows.size()));
    for (size_t k = 0; k < rows.size() && k < _ratingLines.size(); ++k) {
        const RatingPosition& row = rows[k];
        // Recorded before the row is checked, so the place is right even when that row could not
        // be made.
        if (row.ParticipantID == Person::PLAYER_LIST_ID) _playerPlace = static_cast<int32_t>(k + 1);
        RatingLine* line = _ratingLines[k].Get();
        if (!line) continue;
        line->Fill(static_cast<int>(k + 1), league.GetPerson(row.ParticipantID), row.Score, false, true);
        // An earlier, shorter fill may have hidden this row.
        line->GetGameObject().SetActive(true);
    }
}

} // namespace Crashmoor
