/*
 * Adds a reward to the interstitial flow: Watch listens for the report, OnAdClosed may hold back
 * Stop for it, and either InvokeReward or Tick ends that wait.
 */
#include "ads/RewardAdHandler.h"

#include "platform/core/Time.h"

namespace Crashmoor {

void RewardAdHandler::LoadAdMobElement() {
    // A rewarded ad object serves one load: every load makes a new one.
    _admobInterAd.Destroy();
    InterstitialHandler::LoadAdMobElement();
}

void RewardAdHandler::Watch(AdElement& element, bool admob) {
    InterstitialHandler::Watch(element, admob);
    element.subscriptions.push_back(element->OnRewarded.Subscribe([this] { InvokeReward(); }));
}

void RewardAdHandler::InvokeReward() {
    if (!_rewardInvoked) {
        // Set before the action runs, so a second report, even from inside the action, can't
        // reward twice.
        _rewardInvoked = true;
        if (_rewardAction) {
            // Runs a copy, so an action that calls SetActions doesn't replace itself while
            // running.
            Action action = _rewardAction;
            action();
        }
    }
    if (_waitingForReward) {
        _waitingForReward = false;
        Stop();
    }
}

void RewardAdHandler::OnAdClosed() {
    if (_rewardInvoked || !OrderedToShow() || _keysLink->RewardGraceTime() <= 0.0f) {
        Stop();
        return;
    }
    _waitingForReward = true;
    _closedAt = Time::RealtimeSinceStartup();
}

void RewardAdHandler::Tick(double now) {
    InterstitialHandler::Tick(now);
    // Closed at 10 with a grace of 2, the wait ends at 12; the 1e-9 absorbs rounding.
    if (_waitingForReward && now + 1e-9 >= _closedAt + _keysLink->RewardGraceTime()) {
        _waitingForReward = false;
        Stop();
    }
}

} // namespace Crashmoor
