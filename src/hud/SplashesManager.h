#pragma once
// SplashesManager: hands each of the player's scoring hits (HitsTable::PlayerHitEvent) to
// the scene's splash as its words and points, doubled once the round timer raises extra time.

#include "damage/CarCollisionResult.h"
#include "hud/SplashInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace Crashmoor {

template <class T>
class Fields;
class AnimatedSplash;

class SplashesManager : public Component {
public:
    void OnPlayerHit(const CarCollisionResult& result);
    void OnPlayerHit(std::string_view splash, int score);
    void OnExtraTimeActivated() { _extraTimeEnabled = true; }
    bool ExtraTimeEnabled() const { return _extraTimeEnabled; }

    void Start() override;
    static void Describe(Fields<SplashesManager>& f);

private:
    Routine StartSequence();

    Ref<AnimatedSplash> _splashScript;
    SplashInfo _splash; // reused for every hit (its texts keep their storage)
    bool _extraTimeEnabled = false;
    Subscription _hitSubscription;
    Subscription _extraTimeSubscription;
};

} // namespace Crashmoor
