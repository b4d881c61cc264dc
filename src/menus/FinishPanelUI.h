#pragma once
// FinishPanelUI: the completion window's panel, shown when a round ends.
//
// When shown it reads the player's place from the round's final ranking and shows the coins
// that place earns in the current league (the base round reward), hides the skip button for
// `_skipTime` seconds of game time, and plays the victory sting when the player won.
//
// One press of either button pays the round: the place's reward (doubled when it is the first
// round reward ever paid), the pending reward marked claimed, the league stage advanced. The
// watch button then shows a rewarded advertisement whose reward pays the place's coins once
// more; the skip button closes at once. Whatever is pressed, and however often, a round is
// paid once: the panel remembers the round (the scoreboard) it paid for, so showing it again
// for the same round pays nothing more, and a reward handed over twice pays once.
//
// Closing waits for the standings to be written, shows the league reward panel after the
// league's last round and waits for it to close, then ends the fight's session, which brings
// the menu back. The watch button is hidden while no rewarded advertisement can be shown.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class ILeagueDataContainer;
class LeagueRewardPanel;
class Text;

class FinishPanelUI : public Component {
public:
    // Shows a rewarded advertisement: `rewarded` when the viewer earned the reward, `closed`
    // when it ended without one (closed early, failed, no connection). While none is set the
    // panel offers no advertisement.
    using RewardedAdShow = std::function<void(std::function<void()> rewarded, std::function<void()> closed)>;
    static void SetRewardedAdProvider(std::function<bool()> canShow, RewardedAdShow show);
    // The game's provider: the current ad coordinator's rewarded ads (set at the game's start).
    static void ConnectRewardedAds();
    // The "Replay" button, shown with the skip button while `available` says the round just
    // played can be watched again: it pays the round as the skip button does, calls `play`
    // (which watches it once the fight has closed) and closes. Set by the windowed game;
    // while none is set the button stays hidden.
    static void SetReplayHooks(std::function<bool()> available, std::function<void()> play);

    static constexpr int PLACE_BEFORE_SHOWN = 9;

    void Button_WatchAdd();
    void Button_SkipAdd();
    void Button_Replay();

    int PlayerPlace() const { return _playerPlace; }
    bool ButtonPressed() const { return _continueButtonPressed; }
    bool ExitRoutineStarted() const { return _exitRoutineStarted; }
    Ref<GameObject> SkipButton() const { return _skipAddButton; }
    Ref<GameObject> WatchButton() const { return _watchAddButton; }
    Ref<GameObject> ReplayButton() const { return _replayButton; }
    Ref<GameObject> LoadingScreen() const { return _loadingScreen; }
    Ref<Crashmoor::LeagueRewardPanel> LeagueRewardPanel() const { return _leagueRewardPanel; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<FinishPanelUI>& f);

private:
    void AddBasicRoundReward();
    void PayRoundAgain();
    void CloseWindow();
    Routine SkipButtonRoutine();
    Routine ExitRoutine();

    Ref<Text> _rewardValueLabel;
    Ref<GameObject> _skipAddButton;
    Ref<GameObject> _watchAddButton;
    Ref<GameObject> _replayButton;
    Ref<GameObject> _loadingScreen;
    Ref<Crashmoor::LeagueRewardPanel> _leagueRewardPanel;
    float _skipTime = 3.0f; // seconds of game time

    int _playerPlace = PLACE_BEFORE_SHOWN;
    std::shared_ptr<ILeagueDataContainer> _currentLeague;
    bool _continueButtonPressed = false;
    bool _exitRoutineStarted = false;
    bool _adRewardPaid = false;
    Ref<Component> _paidRound; // the scoreboard of the round already paid
    Subscription _skipClick, _watchClick, _replayClick;

    static inline std::function<bool()> s_canShowRewardedAd;
    static inline RewardedAdShow s_showRewardedAd;
    static inline std::function<bool()> s_replayAvailable;
    static inline std::function<void()> s_playReplay;
};

} // namespace Crashmoor
