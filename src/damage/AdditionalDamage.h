#pragma once
// Developer damage multipliers, for trying out fights quickly.
//
// AdditionalDamage: every hit of the player's car on another car also deals the report's
// damage x _damageCf (truncated) to that car, with the player's car as the damager, so kills
// come fast. AdditionalIncomeDamage: every hit report of the player's car deals its damage x
// _damageCf (truncated) to the player's own health, with no damager. Both find the player's
// driver when they first run and follow its car across respawns.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class CarCollision;
class CarController;
class CarBehaviourScript;

class PlayerHitsFollower : public Component {
public:
    void SetMultiplier(float x) { _damageCf = x; }
    float Multiplier() const { return _damageCf; }

    void Start() override;

protected:
    virtual void OnPlayerHit(CarController& playerCar, CarCollision& report) = 0;
    float _damageCf = 5.0f;

private:
    void FollowCar();

    Ref<CarBehaviourScript> _player;
    Ref<CarController> _followedCar;
    Subscription _hitSubscription;
    Subscription _respawnSubscription;
};

class AdditionalDamage : public PlayerHitsFollower {
public:
    static void Describe(Fields<AdditionalDamage>& f);

protected:
    void OnPlayerHit(CarController& playerCar, CarCollision& report) override;
};

class AdditionalIncomeDamage : public PlayerHitsFollower {
public:
    static void Describe(Fields<AdditionalIncomeDamage>& f);

protected:
    void OnPlayerHit(CarController& playerCar, CarCollision& report) override;
};

} // namespace Crashmoor
