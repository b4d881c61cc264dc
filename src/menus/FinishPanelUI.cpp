/*
 * Runs the end of a round on screen: OnEnable works out the place and its coins, a button press
 * pays the round, and ExitRoutine leads back to the menu. The three buttons share
 * `_continueButtonPressed`, so the first press wins and later ones do nothing;
 * `_exitRoutineStarted` guards closing in the same way. Payment comes before closing, because
 * ExitRoutine reads the saved round index to decide whether the league reward is due. The
 * advertisement and replay hooks are static, so they are shared by all panels and outlive each
 * one.
 */
#include "menus/FinishPanelUI.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "menus/LeagueRewardPanel.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/Saves.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"

namespace Crashmoor {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Gives back an empty Subscription when the object or its Button is absent, so a panel laid out
// without one of the buttons still wakes normally.
Subscription BindClick(const Ref<GameObject>& object, std::function<void()> handler) {
    if (GameObject* o = object.Get())
        if (Button* button = o->GetComponent<Button>()) return button->OnClickEvent.Subscribe(std::move(handler));
    return {};
}

} // namespace

void FinishPanelUI::Describe(Fields<FinishPanelUI>& f) {
    CM_FIELD(f, _rewardValueLabel);
    CM_FIELD(f, _skipAddButton);
    CM_FIELD(f, _watchAddButton);
    CM_FIELD(f, _replayButton);
    CM_FIELD(f, _loadingScreen);
    CM_FIELD(f, _leagueRewardPanel);
    CM_FIELD(f, _skipTime).Range(0.0, 60.0);
}

void FinishPanelUI::SetRewardedAdProvider(std::function<bool()> canShow, RewardedAdShow show) {
    s_canShowRewardedAd = std::move(canShow);
    s_showRewardedAd = std::move(show);
}

void FinishPanelUI::ConnectRewardedAds() {
    // The coordinator is looked up again at each call rather than captured, so the stored hooks
    // hold no reference to a particular AdsManager.
    auto canShow = [] {
        Ref<AdsManager> ads = AdsManager::Current();
        return ads && ads->CanShowReward();
    };
    // With no coordinator `closed` is called at once; Button_WatchAdd relies on it to close the
    // panel instead of waiting behind the loading screen.
    auto show = [](std::function<void()> rewarded, std::function<void()> closed) {
        if (Ref<AdsManager> ads = AdsManager::Current())
            ads->ShowReward(std::move(rewarded), std::move(closed));
        else if (closed)
            closed();
    };
    SetRewardedAdProvider(canShow, show);
}

void FinishPanelUI::SetReplayHooks(std::function<bool()> available, std::function<void()> play) {
    s_replayAvailable = std::move(available);
    s_playReplay = std::move(play);
}

void FinishPanelUI::Awake() {
    _skipClick = BindClick(_skipAddButton, [this] { Button_SkipAdd(); });
    _watchClick = BindClick(_watchAddButton, [this] { Button_WatchAdd(); });
    _replayClick = BindClick(_replayButton, [this] { Button_Replay(); });
}

void FinishPanelUI::OnEnable() {
    const Ref<HitsTable> table = HitsTable::Instance();
    // The final position counts from 0, so position 0 becomes place 1. Without a scoreboard the
    // place falls back to 9.
    _playerPlace = table ? table->PlayerFinalPosition() + 1 : PLACE_BEFORE_SHOWN;
    _currentLeague = Saves::GetCurrentLeague();
    if (Text* label = _rewardValueLabel.Get())
        label->SetText(_currentLeague ? std::to_string(_currentLeague->GetRoundReward(_playerPlace)) : "0");
    // Shown again for a round already paid (the window switched away and back): the buttons
    // stay spent, and a way back to the menu that was under way goes on.
    const bool samePaidRound = _paidRound && _paidRound.Get() == static_cast<Component*>(table.Get());
    if (!samePaidRound) {
        _continueButtonPressed = false;
        _exitRoutineStarted = false;
        _adRewardPaid = false;
    }
    Show(_skipAddButton, false);
    Show(_replayButton, false);
    Show(_loadingScreen, false);
    // A missing `canShow` hook counts as yes, a missing `show` hook as no. When a paid round is
    // shown again, the pressed flag keeps the button hidden.
    Show(_watchAddButton, !_continueButtonPressed && s_showRewardedAd && (!s_canShowRewardedAd || s_canShowRewardedAd()));
    if (Crashmoor::LeagueRewardPanel* panel = _leagueRewardPanel.Get()) panel->GetGameObject().SetActive(false);
    StartRoutine(SkipButtonRoutine(), "finish panel skip button");
    // OnDisable stopped the earlier routine but left its flag set, so CloseWindow would return
    // early; the routine is started directly here.
    if (samePaidRound && _exitRoutineStarted) StartRoutine(ExitRoutine(), "finish panel back to the menu");
    // The finish of every round gets its sting: the round is over, whatever the place.
    AudioManager::PlayMusic(MusicType::Victory);
}

void FinishPanelUI::OnDisable() { StopAllRoutines(); }

Routine FinishPanelUI::SkipButtonRoutine() {
    co_await WaitForSeconds(_skipTime);
    // A press on the watch button during the wait has already paid the round, so skip and replay
    // stay hidden.
    if (_continueButtonPressed) co_return;
    Show(_skipAddButton, true);
    // The hooks are tested before the call because calling an empty std::function throws.
    Show(_replayButton, s_playReplay && s_replayAvailable && s_replayAvailable());
}

void FinishPanelUI::AddBasicRoundReward() {
    // Remembers the scoreboard as the round's identity, which OnEnable compares on the next
    // showing. Without a scoreboard the reference is empty and the next showing counts as a new
    // round.
    _paidRound = Ref<Component>(HitsTable::Instance().Get());
    if (_currentLeague) _currentLeague->ApplyPlayerRoundReward(_playerPlace, 1);
    Saves::PlayerRewardClaimed();
    Saves::IncreaseLeagueStage();
}

void FinishPanelUI::PayRoundAgain() {
    if (_adRewardPaid) return;
    // Set before paying, so a repeated reward callback finds it and returns.
    _adRewardPaid = true;
    if (_currentLeague) _currentLeague->ApplyPlayerRoundReward(_playerPlace, 1);
}

void FinishPanelUI::Button_SkipAdd() {
    if (_continueButtonPressed) return;
    _continueButtonPressed = true;
    AddBasicRoundReward();
    CloseWindow();
}

void FinishPanelUI::Button_Replay() {
    if (_continueButtonPressed || !s_playReplay) return;
    _continueButtonPressed = true;
    AddBasicRoundReward();
    s_playReplay();
    CloseWindow();
}

void FinishPanelUI::Button_WatchAdd() {
    if (_continueButtonPressed) return;
    _continueButtonPressed = true;
    AddBasicRoundReward();
    Show(_loadingScreen, true);
    if (!s_showRewardedAd) {
        CloseWindow();
        return;
    }
    // The callbacks may run much later, so they hold a Ref and check it instead of capturing
    // `this`.
    Ref<FinishPanelUI> self(this);
    s_showRewardedAd(
        [self] {
            if (FinishPanelUI* panel = self.Get()) panel->PayRoundAgain();
        },
        [self] {
            if (FinishPanelUI* panel = self.Get()) panel->CloseWindow();
        });
}

void FinishPanelUI::CloseWindow() {
    if (_exitRoutineStarted) return;
    _exitRoutineStarted = true;
    StartRoutine(ExitRoutine(), "finish panel back to the menu");
}

Routine FinishPanelUI::ExitRoutine() {
    // No current GameManager counts as saved; otherwise the wait would never end.
    auto saved = [] {
        const Ref<GameManager> manager = GameManager::Current();
        return !manager || !manager->SavingEndGameData();
    };
    co_await WaitUntil(saved);
    const auto league = Saves::GetCurrentLeague();
    // In a league of 3 rounds, a saved index of 3 opens the league reward panel, while 2 goes
    // straight to ending the session.
    if (league && Saves::LoadRoundIndex() >= league->RoundsCount()) {
        if (Crashmoor::LeagueRewardPanel* panel = _leagueRewardPanel.Get()) {
            Show(_loadingScreen, false);
            panel->Show();
            // The wait watches the object through a Ref, so it ends when the panel is hidden and
            // also when its object is gone.
            Ref<GameObject> panelObject(&panel->GetGameObject());
            auto closed = [panelObject] { return !panelObject || !panelObject->ActiveSelf(); };
            co_await WaitUntil(closed);
            Show(_loadingScreen, true);
        }
    }
    if (Ref<GameSessionContainer> container = GameSessionContainer::Instance()) container->StopGameSession(true);
}

} // namespace Crashmoor
