#pragma once
// RewardWindow: a stand-alone reward window ("Place: 2", "Your reward: 400") with a choice
// between watching a video for double coins and taking them as they are. The skip choice
// appears after `_skipButtonTime` seconds. Whoever opened it collects the choice with
// GetRewardCf: 2 (video) or 1 (no video) once a choice was made, 0 before; collecting
// resets it, so one choice is collected once.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class Text;

class RewardWindow : public Component {
public:
    void Show(int place, int reward, bool round);
    void Hide();
    float GetRewardCf();
    void Button_LookVideo();
    void Button_NoVideo();

    bool AwaitingRewardCollection = false;

    void Awake() override;

    static void Describe(Fields<RewardWindow>& f);

private:
    Routine ShowSkipLater();

    Ref<Text> _placeLabel;
    Ref<Text> _rewardLabel;
    float _skipButtonTime = 1.5f; // seconds
    Ref<GameObject> _skipButton;
    Ref<GameObject> _rewardWindow;
    Ref<Button> _lookVideoButton;
    float _rewardCf = 1.0f;
    Subscription _lookClick, _skipClick;
};

} // namespace Crashmoor
