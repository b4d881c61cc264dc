#pragma once
// HPBar: the player's own health bar. Its colour runs from `_lowColor` (empty) through
// `_middleColor` (half) to `_highColor` (full). It follows the player's car's health module,
// and takes the new car's module after each respawn.

#include "hud/RoundBar.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Crashmoor {

template <class T>
class Fields;

class HPBar : public Component {
public:
    // The bar's colour at health fraction x.
    static Color ColorFor(float x, const Color& low, const Color& middle, const Color& high);

    void OnHpChanged(float x);
    const RoundBar& Bar() const { return _hpBar; }

    void Start() override;
    static void Describe(Fields<HPBar>& f);

private:
    Routine Prepare();

    RoundBar _hpBar;
    Color _lowColor{0.93f, 0.16f, 0.12f, 1.0f};
    Color _middleColor{1.0f, 0.78f, 0.1f, 1.0f};
    Color _highColor{0.3f, 0.9f, 0.3f, 1.0f};
    bool _reviveSubscribed = false;
    Subscription _reviveSubscription;
    Subscription _hpSubscription;
};

} // namespace Crashmoor
