#pragma once
// RewardAdHandler: one rewarded ad, for one show (see InterstitialHandler.h for the rest).
//
// The reward action runs at most once, on the network's reward report, whenever it comes.
// Some networks report the reward only after the ad has closed: a closed ad that has not
// rewarded yet waits RewardGraceTime real seconds for the report (keeping its ad object so
// the report can arrive) before it ends. So when a reward comes, it always runs before the
// close action; a close with no reward in that time ends the attempt with no reward.

#include "ads/InterstitialHandler.h"

namespace Crashmoor {

class RewardAdHandler : public InterstitialHandler {
public:
    explicit RewardAdHandler(std::shared_ptr<const AdsKeysContainer> keys) : InterstitialHandler(std::move(keys)) {}

    void SetActions(Action reward, Action close) {
        _rewardAction = std::move(reward);
        SetCloseAction(std::move(close));
    }
    void InvokeReward();
    bool RewardInvoked() const { return _rewardInvoked; }
    void Tick(double now) override;

protected:
    void LoadAdMobElement() override;
    AdKind Kind() const override { return AdKind::Rewarded; }
    const std::string& AdMobUnit() const override { return _keysLink->AdmobRewardKey(); }
    const std::string& YandexUnit() const override { return _keysLink->YandexRewardKey(); }
    void Watch(AdElement& element, bool admob) override;
    void OnAdClosed() override;

private:
    Action _rewardAction;
    bool _rewardInvoked = false;
    bool _waitingForReward = false;
    double _closedAt = 0.0;
};

} // namespace Crashmoor
