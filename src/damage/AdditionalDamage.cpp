/*
 * Listens to the hits of the player's current car and turns each report into extra damage. The
 * base class does the following: Start finds the driver, FollowCar moves the hit subscription to
 * its car at every respawn, and the derived classes decide in OnPlayerHit whose health pays.
 */
#include "damage/AdditionalDamage.h"

#include "damage/CarCollision.h"
#include "damage/HPModule.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void AdditionalDamage::Describe(Fields<AdditionalDamage>& f) { CM_FIELD(f, _damageCf); }
void AdditionalIncomeDamage::Describe(Fields<AdditionalIncomeDamage>& f) { CM_FIELD(f, _damageCf); }

// The driver is looked up only here, so it must exist by now; without one nothing is subscribed.
void PlayerHitsFollower::Start() {
    _player = CarBehaviourScript::PlayerDriver();
    if (CarBehaviourScript* player = _player.Get())
        _respawnSubscription = player->OnCarRespawnedEvent.Subscribe([this] { FollowCar(); });
    FollowCar();
}

void PlayerHitsFollower::FollowCar() {
    CarBehaviourScript* player = _player.Get();
    CarController* car = player ? player->CarController().Get() : nullptr;
    // Keeps a live subscription to the same car. Otherwise the old one is dropped first, so hits
    // of the former car no longer arrive.
    if (car == _followedCar.Get() && _hitSubscription.Active()) return;
    _followedCar = car;
    _hitSubscription.Reset();
    if (!car) return;
    _hitSubscription = car->OnHitEvent.Subscribe([this](CarCollision& report) {
        if (CarController* playerCar = _followedCar.Get()) OnPlayerHit(*playerCar, report);
    });
}

void AdditionalDamage::OnPlayerHit(CarController& playerCar, CarCollision& report) {
    CarController* other = report.GetOtherCar().Get();
    // Wall hits carry no other car and end here. With the default factor 5, a report of 12.5
    // damage deals 62.
    if (!other) return;
    if (HPModule* hp = HPModule::Of(*other))
        hp->TEST_ApplyDamage(static_cast<int>(report.GetDamage() * _damageCf), &playerCar);
}

// Wall hits count here too, since no other car is needed.
void AdditionalIncomeDamage::OnPlayerHit(CarController& playerCar, CarCollision& report) {
    if (HPModule* hp = HPModule::Of(playerCar)) hp->TEST_ApplyDamage(static_cast<int>(report.GetDamage() * _damageCf), nullptr);
}

} // namespace Crashmoor
