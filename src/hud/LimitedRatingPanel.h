#pragma once
// LimitedRatingPanel: the round's final ranking cut to a few lines, shown with the round's
// result.
//
// With `_linesCount` lines (5) it lists the top of the final ranking; when the player ranks
// below those lines, the last line shows the player at their own place and the line before
// it is the dots line ("..."), so the top shrinks to `_linesCount` − 2 drivers. With fewer
// drivers than lines every driver is listed. The first line is `_zeroLine` itself; the
// others are made from the line template (`_lineTemplate`, the template the zero line was
// made from) under `_linesHost`. The panel stacks the shown children of the host from the
// zero line's authored place downwards, `_lineSpacing` reference pixels apart, so the dots
// line sits exactly where the host's order puts it (child `_linesCount` − 2).
//
// It fills itself once, as soon as the scoreboard has its final ranking (it may be enabled
// before or after that). Each line is filled as the player sees it with game effects: the
// player's line pops and shrinks back, the winner's plank is gold.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "scoring/HitsTable.h"

#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class RatingLine;
class Template;

class LimitedRatingPanel : public Component {
public:
    // One shown line: the 0-based index into the ranking it shows, or DOTS for the dots line.
    static constexpr int DOTS = -1;
    // Which lines a panel of `linesCount` lines shows for a ranking of `count` drivers with
    // the player at `playerPosition` (0-based).
    static std::vector<int> LinesFor(int linesCount, int playerPosition, int count);

    // Fills the lines from a final ranking with the player at `playerPosition` (0-based).
    void Fill(const std::vector<HitsTable::Participant*>& ranking, int playerPosition);

    const std::vector<Ref<RatingLine>>& Lines() const { return _ratingLines; }
    Ref<GameObject> DotsLine() const { return _dotsLine; }
    Ref<GameObject> LinesHost() const { return _linesHost; }

    void Start() override;
    static void Describe(Fields<LimitedRatingPanel>& f);

private:
    Routine WaitForFinalRating();
    RatingLine* MakeLine();
    void StackLines();

    int _linesCount = 5;
    Ref<GameObject> _dotsLine;
    Ref<RatingLine> _zeroLine;
    Ref<GameObject> _linesHost;
    std::shared_ptr<const Template> _lineTemplate;
    float _lineSpacing = 68.0f; // reference pixels from one line's top to the next one's
    std::vector<Ref<RatingLine>> _ratingLines;
};

} // namespace Crashmoor
