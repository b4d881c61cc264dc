#include "menus/RatingWindow.h"

#include "scoring/HitsTable.h"
#include "uikit/RatingLine.h"

namespace Crashmoor {

// The Component:: prefix is needed because this class's own StartRoutine hides the inherited one.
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
    _shown.reserve(static_cast<size_t>(table->ParticipantsCount()));
    FillLive(false);
}

void RatingWindow::OnRatingChanged() { FillLive(true); }

void RatingWindow::FillLive(bool gameEffects) {
    HitsTable* table = _hitsTable.Get();
    if (!table) return;
    _shown.assign(table->Rating().begin(), table->Rating().end());
    // An insertion sort: eight rows at most, nearly in order, and no buffer from the heap.
    for (size_t i = 1; i < _shown.size(); ++i)
        for (size_t j = i; j > 0 && _shown[j - 1]->Score < _shown[j]->Score; --j) std::swap(_shown[j - 1], _shown[j]);
    for (size_t k = 0; k < _shown.size() && k < _ratingLines.size(); ++k)
        if (RatingLine* line = _ratingLines[k].Get()) line->Fill(static_cast<int>(k + 1), *_shown[k], true, gameEffects);
}

} // namespace Crashmoor
