/*
 * Tallies fight events by hooking handlers, in Start, onto the drivers, gadgets and scoreboard
 * present at that moment; the getters read the resulting counters, and objects added later go
 * uncounted.
 */
#include "launcher/FightRecorder.h"

#include "damage/CarCollisionResult.h"
#include "gadgets/AccelerationZone.h"
#include "gadgets/KickPlatform.h"
#include "platform/core/World.h"
#include "progress/HitsTable.h"
#include "vehicle/CarBehaviourScript.h"

namespace Crashmoor {

// An id with no recorded death reads 0, and find adds no entry for it.
int FightRecorder::Deaths(int id) const {
    auto it = _deaths.find(id);
    return it == _deaths.end() ? 0 : it->second;
}

int FightRecorder::Kills(int id) const {
    auto it = _kills.find(id);
    return it == _kills.end() ? 0 : it->second;
}

void FightRecorder::Start() {
    for (CarBehaviourScript* driver : GetWorld().FindObjectsOfType<CarBehaviourScript>()) {
        // Copied into the handler, so deaths stay under the id held when Start ran.
        const int id = driver->Driver().LeagueListID;
        _subscriptions.push_back(driver->OnKilledEvent.Subscribe([this, id] {
            ++_deaths[id];
            ++_carsDestroyed;
        }));
    }
    for (KickPlatform* platform : GetWorld().FindObjectsOfType<KickPlatform>()) {
        // One throw of 3 cars adds 1 to _kicks and 3 to _carsThrown.
        _subscriptions.push_back(platform->OnThrowEvent.Subscribe([this](int cars) {
            ++_kicks;
            _carsThrown += cars;
        }));
    }
    for (AccelerationZone* zone : GetWorld().FindObjectsOfType<AccelerationZone>())
        _subscriptions.push_back(zone->OnCarCaughtEvent.Subscribe([this](CarController&) { ++_zonePushes; }));
    // Without a table, kills and hits stay 0 while deaths still count.
    if (Ref<HitsTable> table = HitsTable::Instance()) {
        _subscriptions.push_back(table->OnKillCreditedEvent.Subscribe(
            [this](const Person&, const Person& killer) { ++_kills[killer.LeagueListID]; }));
        _subscriptions.push_back(table->OnHitScoredEvent.Subscribe([this](const Person&, const CarCollisionResult& result) {
            const auto kind = static_cast<size_t>(result.RuckleCollisionType);
            // Kinds 0 to 6 are counted; any other value is dropped rather than written past the
            // array.
            if (kind < KIND_COUNT) ++_hits[kind];
        }));
    }
}

} // namespace Crashmoor
