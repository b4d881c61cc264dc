#pragma once
// RatingWindow: the fight's standings from the round scoreboard — live (refreshed whenever
// the ranking changes, popping the player's row and colouring the leader's plank) or, with
// `_showFinalRating`, the final ranking once the round has ended. Wrecked drivers are marked.
// Live, a kill's points show as soon as they are credited, and the rows always read from the
// most points down (the scoreboard ranks again only at its next hit or respawn).
// It waits for the scoreboard to be ready when it first runs.

#include "menus/MenuLeagueRating.h"
#include "platform/core/Event.h"
#include "scoring/HitsTable.h"

#include <vector>

namespace Crashmoor {

class RatingWindow : public MenuLeagueRating {
public:
    void OnRatingChanged();

    void Start() override;

    static void Describe(Fields<RatingWindow>& f);

private:
    Routine StartRoutine();
    // Fills the rows from the scoreboard's ranking, put in order of points first (ties keep
    // the scoreboard's order).
    void FillLive(bool gameEffects);

    bool _subscribeToRating = true;
    bool _showFinalRating = false;
    Ref<HitsTable> _hitsTable;
    Subscription _ratingChanged;
    Subscription _killCredited;
    std::vector<const HitsTable::Participant*> _shown; // the rows' order; room kept between fills
};

} // namespace Crashmoor
