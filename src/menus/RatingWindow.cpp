#include "menus/RatingWindow.h"

#include "scoring/HitsTable.h"
#include "uikit/RatingLine.h"

namespace Crashmoor {

void RatingWindow::Start() { Component::StartRoutine(StartRoutine(), "rating window start"); }

Routine RatingWindow::StartRoutine() {
    auto ready = [] {
        const Ref<HitsTable> table = HitsTable::Instance();
        return table && table->IsReady();
    };
    co_await WaitUntil(ready);
    _hitsTable = HitsTable::Instance();
    if (_showFinalRating) {
        auto final = [this] { return !_hitsTable || _hitsTable->FinalRatingCalculated(); };
        co_await WaitUntil(final);
        HitsTable* table = _hitsTable.Get();
        if (!table) co_return;
        const auto& standings = table->GetFinalRating();
        PrepareLines(static_cast<int>(standings.size()));
        for (size_t k = 0; k < standings.size() && k < _ratingLines.size(); ++k)
            if (RatingLine* line = _ratingLines[k].Get()) line->Fill(static_cast<int>(k + 1), *standings[k], true, false);
        co_return;
    }
    HitsTable* table = _hitsTable.Get();
    if (!table) co_return;
    PrepareLines(table->ParticipantsCount());
    if (_subscribeToRating) {
        _ratingChanged = table->OnRatingChangedEvent.Subscribe([this] { OnRatingChanged(); });
        // A kill's points are added without a new ranking (that comes with the next hit or
        // respawn): the rows show them at once all the same.
        _killCredited = table->OnKillCreditedEvent.Subscribe([this](const Person&, const Person&) { OnRatingChanged(); });
    }
    const auto& rating = table->Rating();
    for (size_t k = 0; k < rating.size() && k < _ratingLines.size(); ++k)
        if (RatingLine* line = _ratingLines[k].Get()) line->Fill(static_cast<int>(k + 1), *rating[k], true, false);
}

void RatingWindow::OnRatingChanged() {
    HitsTable* table = _hitsTable.Get();
    if (!table) return;
    const auto& rating = table->Rating();
    for (size_t k = 0; k < rating.size() && k < _ratingLines.size(); ++k)
        if (RatingLine* line = _ratingLines[k].Get()) line->Fill(static_cast<int>(k + 1), *rating[k], true, true);
}

} // namespace Crashmoor
