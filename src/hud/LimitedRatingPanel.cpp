/*
 * Picks which places of the final ranking to show and lays them out as rows under a host object.
 * Start launches a routine that waits for the scoreboard's final ranking and passes it to Fill.
 * Fill asks LinesFor for the places, gives each one a row, reorders the host's children to match
 * and ends with StackLines, which positions the rows by that order.
 */
#include "hud/LimitedRatingPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Template.h"
#include "platform/ui/RectTransform.h"
#include "uikit/RatingLine.h"

#include <algorithm>

namespace Crashmoor {

void LimitedRatingPanel::Describe(Fields<LimitedRatingPanel>& f) {
    CM_FIELD(f, _linesCount);
    CM_FIELD(f, _dotsLine);
    CM_FIELD(f, _zeroLine);
    CM_FIELD(f, _linesHost);
    CM_FIELD(f, _lineTemplate);
    CM_FIELD(f, _lineSpacing);
}

// With 5 lines and 10 drivers, a player at index 7 gives 0, 1, 2, DOTS, 7, while one at index 4
// gives 0 to 4. With 2 lines the player at 7 gives 0, 7, and with 1 line just 7. Each entry other
// than DOTS is a valid index into the ranking, which Fill relies on.
std::vector<int> LimitedRatingPanel::LinesFor(int linesCount, int playerPosition, int count) {
    const int n = std::max(linesCount, 1);
    std::vector<int> lines;
    // The player among the top lines (or not in the ranking at all): the top of the ranking.
    if (playerPosition < n || playerPosition >= count) {
        for (int i = 0; i < std::min(n, count); ++i) lines.push_back(i);
        return lines;
    }
    // Below them: the top, the dots, the player. A panel too short for the dots keeps the
    // player's own line all the same.
    const int top = n >= 3 ? n - 2 : n - 1;
    for (int i = 0; i < top; ++i) lines.push_back(i);
    if (n >= 3) lines.push_back(DOTS);
    lines.push_back(playerPosition);
    return lines;
}

void LimitedRatingPanel::Start() { StartRoutine(WaitForFinalRating(), "short ranking start"); }

Routine LimitedRatingPanel::WaitForFinalRating() {
    auto calculated = [this] {
        const HitsTable* table = GetWorld().FindObjectOfType<HitsTable>();
        return table && table->FinalRatingCalculated();
    };
    co_await WaitUntil(calculated);
    // Fill is public, so the lines may have been filled by another caller during the wait; that
    // result is kept.
    if (!_ratingLines.empty()) co_return; // already filled
    if (const HitsTable* table = GetWorld().FindObjectOfType<HitsTable>())
        Fill(table->GetFinalRating(), table->PlayerFinalPosition());
}

// Returns null when the host or template is missing, or when the new row has no RatingLine; Fill
// then leaves that place out.
RatingLine* LimitedRatingPanel::MakeLine() {
    GameObject* host = _linesHost.Get();
    if (!host || !_lineTemplate) return nullptr;
    GameObject* row = Instantiate(GetWorld(), *_lineTemplate, host);
    return row ? row->GetComponent<RatingLine>() : nullptr;
}

void LimitedRatingPanel::Fill(const std::vector<HitsTable::Participant*>& ranking, int playerPosition) {
    GameObject* host = _linesHost.Get();
    RatingLine* zero = _zeroLine.Get();
    if (!host || !zero) return;
    const std::vector<int> shown = LinesFor(_linesCount, playerPosition, static_cast<int>(ranking.size()));

    // Lines made by an earlier fill are used again before new ones are made.
    std::vector<RatingLine*> spare;
    // The zero line is kept out of the spares because Fill always gives it the first place; as a
    // spare it could be handed out twice.
    for (size_t i = 0; i < host->ChildCount(); ++i) {
        RatingLine* line = host->Child(i)->GetComponent<RatingLine>();
        if (line && line != zero) spare.push_back(line);
    }
    // Spares are taken from the back, so reversing them hands them out in the host's child order.
    std::reverse(spare.begin(), spare.end());

    _ratingLines.clear();
    std::vector<GameObject*> order;
    for (const int index : shown) {
        if (index == DOTS) {
            if (GameObject* dots = _dotsLine.Get()) order.push_back(dots);
            continue;
        }
        RatingLine* line = nullptr;
        // Holds until a line has been stored, so the zero line takes the first place shown. DOTS
        // is never first, as LinesFor puts at least one ranking line before it.
        if (_ratingLines.empty()) {
            line = zero;
        } else if (!spare.empty()) {
            line = spare.back();
            spare.pop_back();
        } else {
            line = MakeLine();
        }
        if (!line) continue;
        const HitsTable::Participant* participant = ranking[static_cast<size_t>(index)];
        if (participant) line->Fill(index + 1, *participant, false, true);
        _ratingLines.emplace_back(line);
        order.push_back(&line->GetGameObject());
    }
    // The host's children in the order shown, then whatever is not shown (hidden).
    std::vector<GameObject*> hidden;
    for (size_t i = 0; i < host->ChildCount(); ++i)
        if (std::find(order.begin(), order.end(), host->Child(i)) == order.end()) hidden.push_back(host->Child(i));
    // Moving each object to the end in turn leaves them in the order of the list; the hidden ones
    // follow in the same way and end up behind. Both lists are complete before anything moves,
    // because moving a child shifts the indices of the others.
    for (GameObject* o : order) {
        o->SetActive(true);
        o->SetAsLastSibling();
    }
    for (GameObject* o : hidden) {
        o->SetActive(false);
        o->SetAsLastSibling();
    }
    StackLines();
}

void LimitedRatingPanel::StackLines() {
    GameObject* host = _linesHost.Get();
    RatingLine* zero = _zeroLine.Get();
    const RectTransform* first = zero ? zero->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!host || !first) return;
    // Copied before the loop moves anything. The zero line is the first active row, so it gets
    // slot 0 and keeps its place, and a later fill starts from the same point. At a spacing of 68,
    // slot 2 lies 136 below it.
    const Vector2 top = first->anchoredPosition;
    int slot = 0;
    for (size_t i = 0; i < host->ChildCount(); ++i) {
        GameObject* child = host->Child(i);
        // Hidden children use up no slot, so they leave no gap.
        if (!child->ActiveSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>())
            rect->anchoredPosition = top - Vector2(0.0f, static_cast<float>(slot) * _lineSpacing);
        ++slot;
    }
}

} // namespace Crashmoor
