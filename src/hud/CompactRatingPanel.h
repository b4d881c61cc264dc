#pragma once
// CompactRatingPanel: the player's one-line place in the current league — "3/8" (the total
// in gold), the league points, the player's name and flag. Filled by the menu when it shows
// the league.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "uikit/IRatingWindow.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class FlagImage;

class CompactRatingPanel : public Component, public IRatingWindow {
public:
    int32_t PlayerPlace() const override { return _playerPlace; }
    void Fill(const ILeagueDataContainer& leagueSettings) override;

    static void Describe(Fields<CompactRatingPanel>& f);

private:
    Ref<Text> _positionLabel;
    Ref<Text> _playerNameLabel;
    Ref<Text> _playerScoreLabel;
    Ref<FlagImage> _flagImage;
    int32_t _playerPlace = 0;
};

} // namespace Crashmoor
