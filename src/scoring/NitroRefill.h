#pragma once
// NitroRefill: the scoreboard refills the player's nitro. A component of the player's driver
// ("Main/PLAYER"), beside its NitroBooster: from its first run, every gathered hit of the
// player that the scoreboard announces (HitsTable::PlayerHitEvent) adds its points to the tank
// (NitroBooster::OnPlayerScored) and every kill of the player fills it (OnPlayerKill). It makes
// the round's scoreboard when there is none yet.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class NitroRefill : public Component {
public:
    void Start() override;

private:
    Subscription _hitSubscription;
    Subscription _killSubscription;
};

} // namespace Crashmoor
