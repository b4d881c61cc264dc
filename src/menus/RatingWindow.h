#pragma once
// RatingWindow: the fight's standings from the round scoreboard — live (refreshed whenever
// the ranking changes, popping the player's row and colouring the leader's plank) or, with
// `_showFinalRating`, the final ranking once the round has ended. Wrecked drivers are marked.
// Live, a kill's points show as soon as they are credited.
// It waits for the scoreboard to be ready when it first runs.

#include "menus/MenuLeagueRating.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class HitsTable;

class RatingWindow : public MenuLeagueRating {
public:
    void OnRatingChanged();

    void Start() override;

    static void Describe(Fields<RatingWindow>& f);

private:
    Routine StartRoutine();

    bool _subscribeToRating = true;
    bool _showFinalRating = false;
    Ref<HitsTable> _hitsTable;
    Subscription _ratingChanged;
    Subscription _killCredited;
};

} // namespace Crashmoor
