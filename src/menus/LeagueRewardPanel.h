#pragma once
// LeagueRewardPanel: shown by the finish panel after a league's last round — the league's
// final standings and the coins the player's place earns. The claim button pays them, moves
// the player to the next league and hides the panel (the finish panel waits for that).
// A showing pays once: further presses, or a press after the league has already been left
// (the menu settled it), pay nothing.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class ILeagueDataContainer;
class MenuLeagueRating;
class Text;

class LeagueRewardPanel : public Component {
public:
    void Show();
    void Button_Claim();

    int PlayerPlace() const { return _playerPlace; }
    bool Claimed() const { return _claimed; }

    void Awake() override;

    static void Describe(Fields<LeagueRewardPanel>& f);

private:
    void BindButton();

    Ref<MenuLeagueRating> _leagueRating;
    Ref<Text> _rewardLabel;
    Ref<Button> _claimButton;
    std::shared_ptr<ILeagueDataContainer> _leagueSettings;
    int _leagueNumber = 0;
    int _playerPlace = 0;
    bool _claimed = true; // nothing to claim before the panel is shown
    Subscription _claimClick;
};

} // namespace Crashmoor
