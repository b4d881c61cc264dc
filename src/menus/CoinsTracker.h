#pragma once
// CoinsTracker: the coin counter of the menus. It rolls from the number shown to the new
// balance over `_animationSpeed` seconds whenever the balance changes; a change in the middle
// of a roll continues from the number shown at that moment. Numbers shown are whole coins
// (truncated).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;

class CoinsTracker : public Component {
public:
    void OnCoinsCountChanged(int x);
    int Shown() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Fields<CoinsTracker>& f);

private:
    void ShowNumber(int coins);

    Ref<Text> _label;
    float _animationSpeed = 1.0f;    // seconds per roll
    float _animationProgress = 1.0f; // 0 .. 1
    int _targetCoins = 0;
    int _startCoins = 0;
    Subscription _coinsChanged;
};

} // namespace Crashmoor
