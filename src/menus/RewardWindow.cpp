/*
 * Shows a place and a reward, then holds the player's choice until the opener polls for it. Show
 * drops an uncollected choice, hides the skip button and starts its timer. Either button stores a
 * coefficient, raises AwaitingRewardCollection and hides the window; GetRewardCf hands the
 * coefficient out and lowers the flag.
 */
#include "menus/RewardWindow.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void RewardWindow::Describe(Fields<RewardWindow>& f) {
    CM_FIELD(f, _placeLabel);
    CM_FIELD(f, _rewardLabel);
    CM_FIELD(f, _skipButtonTime).Range(0.0, 60.0);
    CM_FIELD(f, _skipButton);
    CM_FIELD(f, _rewardWindow);
    CM_FIELD(f, _lookVideoButton);
}

void RewardWindow::Awake() {
    if (Button* b = _lookVideoButton.Get()) _lookClick = b->OnClickEvent.Subscribe([this] { Button_LookVideo(); });
    // The skip button is held as a game object because it is shown and hidden, so its Button has
    // to be looked up for the click.
    if (GameObject* skip = _skipButton.Get())
        if (Button* b = skip->GetComponent<Button>()) _skipClick = b->OnClickEvent.Subscribe([this] { Button_NoVideo(); });
}

void RewardWindow::Show(int place, int reward, bool round) {
    AwaitingRewardCollection = false;
    if (Text* label = _placeLabel.Get())
        label->SetText(round ? "Place: " + std::to_string(place) : "League completed at position " + std::to_string(place) + "!");
    if (Text* label = _rewardLabel.Get()) label->SetText("Your reward: " + std::to_string(reward));
    if (GameObject* skip = _skipButton.Get()) skip->SetActive(false);
    if (GameObject* window = _rewardWindow.Get()) window->SetActive(true);
    // A timer left from an earlier Show would reveal the button too soon: with a 1.5 s delay and a
    // second Show after 1 s, it would appear after 0.5 s.
    StopAllRoutines();
    StartRoutine(ShowSkipLater(), "reward window skip button");
}

Routine RewardWindow::ShowSkipLater() {
    co_await WaitForSeconds(_skipButtonTime);
    if (GameObject* skip = _skipButton.Get()) skip->SetActive(true);
}

void RewardWindow::Hide() {
    if (GameObject* window = _rewardWindow.Get()) window->SetActive(false);
}

void RewardWindow::Button_LookVideo() {
    _rewardCf = 2.0f;
    AwaitingRewardCollection = true;
    Hide();
}

void RewardWindow::Button_NoVideo() {
    _rewardCf = 1.0f;
    AwaitingRewardCollection = true;
    Hide();
}

float RewardWindow::GetRewardCf() {
    // Here 0 means no choice yet, not a multiplier: after the video button the first call returns
    // 2 and the next 0.
    if (!AwaitingRewardCollection) return 0.0f;
    const float cf = _rewardCf;
    _rewardCf = 1.0f;
    AwaitingRewardCollection = false;
    return cf;
}

} // namespace Crashmoor
