#pragma once
// MenuLeagueRating: the saved standings of a league as a column of rows (RatingLine).
//
// Row 0 is always `_zeroLine`, the host's first child; PrepareLines reuses the host's other
// children as rows 1, 2 ... and makes any further row from the row template (`_lineTemplate`,
// the template the zero line was made from), then hides children beyond the rows in use. With no standings saved yet (a league before
// its first round) every participant is listed at 0 points in list order, the player last.
// PlayerPlace is the player's 1-based row after the last fill.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "uikit/IRatingWindow.h"

#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class RatingLine;
class Template;

class MenuLeagueRating : public Component, public IRatingWindow {
public:
    int32_t PlayerPlace() const override { return _playerPlace; }
    void Fill(const ILeagueDataContainer& leagueSettings) override;
    virtual void PrepareLines(int length);

    const std::vector<Ref<RatingLine>>& Lines() const { return _ratingLines; }
    int VisibleLinesCount() const { return _visibleLinesCount; }

    static void Describe(Fields<MenuLeagueRating>& f);

protected:
    template <class S>
    static void DescribeBase(Fields<S>& f);

    Ref<RatingLine> _zeroLine;
    Ref<GameObject> _linesHost;
    std::shared_ptr<const Template> _lineTemplate;
    int _visibleLinesCount = 9;
    std::vector<Ref<RatingLine>> _ratingLines;
    int32_t _playerPlace = 0;
};

} // namespace Crashmoor
