/*
 * Follows the coin balance: a change event restarts the roll, and Update advances it and rewrites
 * the label until progress reaches 1, then idles. Start shows the saved balance at once, without a
 * roll.
 */
#include "menus/CoinsTracker.h"

#include "platform/core/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/Saves.h"

#include <algorithm>

namespace Crashmoor {

void CoinsTracker::Describe(Fields<CoinsTracker>& f) {
    CM_FIELD(f, _label);
    CM_FIELD(f, _animationSpeed).Range(0.0, 60.0);
}

void CoinsTracker::Start() {
    _coinsChanged = Saves::OnCoinsCountChanged().Subscribe([this](int x) { OnCoinsCountChanged(x); });
    _startCoins = _targetCoins = Saves::LoadCoins();
    ShowNumber(_targetCoins);
}

void CoinsTracker::OnDestroy() { _coinsChanged.Reset(); }

int CoinsTracker::Shown() const {
    // Halfway from 100 to 205 this gives 152.5, shown as 152.
    const double shown = double(_startCoins) + double(_targetCoins - _startCoins) * double(_animationProgress);
    return static_cast<int>(shown); // truncated towards zero
}

void CoinsTracker::OnCoinsCountChanged(int x) {
    if (_animationProgress != 1.0f) _startCoins = Shown();
    _animationProgress = 0.0f;
    _targetCoins = x;
}

void CoinsTracker::Update() {
    if (_animationProgress == 1.0f) return;
    const float step = _animationSpeed > 0.0f ? Time::DeltaTime() / _animationSpeed : 1.0f;
    // The cap makes progress end on exactly 1, which the equality tests rely on. A speed of 0
    // finishes the roll in one frame.
    _animationProgress = std::min(1.0f, _animationProgress + step);
    ShowNumber(Shown());
    if (_animationProgress == 1.0f) _startCoins = _targetCoins;
}

void CoinsTracker::ShowNumber(int coins) {
    if (Text* label = _label.Get()) label->SetText(std::to_string(coins));
}

} // namespace Crashmoor
