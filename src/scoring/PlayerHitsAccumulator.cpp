/*
 * Merges hits on the same receiver into one entry and releases it as a single result once its time
 * runs out. Registering only adds to entries; Update alone removes them and raises the event.
 */
#include "scoring/PlayerHitsAccumulator.h"

#include "damage/HPModule.h"
#include "platform/core/Time.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void PlayerHitsAccumulator::RegisteredCarCollision::AddCollisionMoment(const CarCollisionResult& result) {
    AddHit(result);
    // Extends the old expiry, not the present time: hits at 0 s and 0.1 s expire at 0.5 s, not
    // 0.35 s.
    _expireTime += RELEASE_TIME;
}

void PlayerHitsAccumulator::RegisteredCarCollision::AddHit(const CarCollisionResult& result) {
    _damage += result.Damage;
    if (result.RuckleCollisionType >= _bestHit) {
        _bestHit = result.RuckleCollisionType;
        Score = result.Score;
    }
    ++_hitsCount;
}

CarCollisionResult PlayerHitsAccumulator::RegisteredCarCollision::Result() const {
    float unusedCf = 0.0f;
    // Damage of 30 against a maximum of 120 gives 0.25; an unknown maximum of 0 gives a share of 0
    // instead of a division by zero.
    const float share = _receiverMaxHp > 0.0f ? static_cast<float>(_damage) / _receiverMaxHp : 0.0f;
    return CarCollisionResult(Score, _damage, CarCollision::GenerateSplash(share, _bestHit, unusedCf), _bestHit);
}

void PlayerHitsAccumulator::RegisterCollision(CarCollision::CarCollisionDetails& details) {
    Ref<CarController> receiver = details.Receiver();
    float maxHp = 0.0f;
    if (CarController* car = receiver.Get())
        if (HPModule* hp = HPModule::Of(*car)) maxHp = hp->MaxHp();
    RegisterCollision(receiver, maxHp, details.GetDetailedHit());
}

void PlayerHitsAccumulator::RegisterCollision(Ref<CarController> receiver, float receiverMaxHp,
                                              const CarCollisionResult& result) {
    for (auto& entry : _receiversList) {
        if (entry.Receiver == receiver) {
            entry.AddCollisionMoment(result);
            return;
        }
    }
    _receiversList.emplace_back(receiver, receiverMaxHp, Time::Now() + RELEASE_TIME);
    _receiversList.back().AddHit(result);
    _collisionsListClear = false;
}

void PlayerHitsAccumulator::Update(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0.0f) return;
    // Restarts the full interval without carrying over the excess, so one long frame causes one
    // look, not several.
    _timer = UPDATE_TIME;
    if (_collisionsListClear) return;
    const double now = Time::Now();
    // Entries are dropped before the results go out, so a handler that hits again starts a
    // fresh entry instead of touching one being released.
    _released.clear();
    std::erase_if(_receiversList, [&](const RegisteredCarCollision& entry) {
        if (now + Clock::EPSILON < entry.ExpireTime()) return false;
        _released.push_back(entry.Result());
        return true;
    });
    // Settled before the events go out: a handler that registers a new hit sets the flag to false,
    // and a later assignment from the old state would hide that entry.
    _collisionsListClear = _receiversList.empty();
    for (const auto& result : _released) PlayerHitEvent.Invoke(result);
}

} // namespace Crashmoor
