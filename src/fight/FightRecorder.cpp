/*
 * Gathers a fight's figures in two ways. Start subscribes to the drivers, gadgets and scoreboard,
 * whose events raise the counters, while FixedUpdate samples each living car and adds up stuck and
 * upside-down time. WatchCar ties a driver to its current car and is called from Start, from the
 * respawn event and from FixedUpdate when the car has changed. The totals are keyed by driver
 * identifier rather than by car, so they carry on across respawns.
 */
#include "fight/FightRecorder.h"

#include "damage/CarCollision.h"
#include "damage/CarCollisionResult.h"
#include "gadgets/AccelerationZone.h"
#include "gadgets/KickPlatform.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "scoring/HitsTable.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {

// Gives zero for a driver with no entry and, unlike operator[], adds none, so the const getters
// can use it.
template <class Map>
auto Lookup(const Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

int DriverId(const CarController* car) {
    if (!car) return 0;
    const auto* driver = car->GetGameObject().GetComponent<CarBehaviourScript>();
    return driver ? driver->Driver().LeagueListID : 0;
}

} // namespace

int FightRecorder::Deaths(int id) const { return Lookup(_deaths, id); }
int FightRecorder::Kills(int id) const { return Lookup(_kills, id); }
double FightRecorder::DamageDealt(int id) const { return Lookup(_dealt, id); }
double FightRecorder::DamageTaken(int id) const { return Lookup(_taken, id); }
double FightRecorder::StuckSeconds(int id) const { return Lookup(_stuck, id); }
double FightRecorder::UpsideDownSeconds(int id) const { return Lookup(_upsideDown, id); }
double FightRecorder::LongestUpsideDown(int id) const { return Lookup(_longestUpsideDown, id); }

void FightRecorder::WatchCar(Watched& watched) {
    CarBehaviourScript* driver = watched.driver.Get();
    watched.car = driver ? driver->CarController() : Ref<CarController>();
    // The old car's subscription is dropped before the early return, so a driver without a car
    // keeps none.
    watched.hits = {};
    CarController* car = watched.car.Get();
    if (!car || !driver) return;
    const int id = driver->Driver().LeagueListID;
    watched.hits = car->OnHitEvent.Subscribe([this, id](CarCollision& collision) {
        const double damage = collision.GetDamage();
        // Written as a negation so that a NaN is turned away along with zero and negative damage.
        if (!(damage > 0.0)) return;
        _taken[id] += damage;
        // A 30-point hit by another car adds 30 to the victim's taken and 30 to the other driver's
        // dealt; without another car only taken grows.
        if (collision.Details && collision.Details->OtherCar) _dealt[DriverId(collision.Details->OtherCar.Get())] += damage;
    });
}

void FightRecorder::Start() {
    const std::vector<CarBehaviourScript*> drivers = GetWorld().FindObjectsOfType<CarBehaviourScript>();
    // Must be sized before the loop: the respawn handlers below hold references to these elements,
    // and a later resize could leave them dangling.
    _watched.resize(drivers.size());
    for (size_t i = 0; i < drivers.size(); ++i) {
        CarBehaviourScript* driver = drivers[i];
        const int id = driver->Driver().LeagueListID;
        _subscriptions.push_back(driver->OnKilledEvent.Subscribe([this, id] {
            ++_deaths[id];
            ++_carsDestroyed;
        }));
        Watched& watched = _watched[i];
        watched.driver = driver;
        WatchCar(watched);
        _subscriptions.push_back(driver->OnCarRespawnedEvent.Subscribe([this, &watched] { WatchCar(watched); }));
    }
    for (KickPlatform* platform : GetWorld().FindObjectsOfType<KickPlatform>()) {
        _subscriptions.push_back(platform->OnThrowEvent.Subscribe([this](int cars) {
            ++_kicks;
            _carsThrown += cars;
        }));
    }
    for (AccelerationZone* zone : GetWorld().FindObjectsOfType<AccelerationZone>())
        _subscriptions.push_back(zone->OnCarCaughtEvent.Subscribe([this](CarController&) { ++_zonePushes; }));
    if (Ref<HitsTable> table = HitsTable::Instance()) {
        const Ref<HitsTable> scoreboard = table;
        _subscriptions.push_back(table->OnKillCreditedEvent.Subscribe([this, scoreboard](const Person&, const Person& killer) {
            ++_kills[killer.LeagueListID];
            // The multiplier is read when the kill is credited, so a change later in the round
            // leaves earlier points alone.
            const int multiplier = scoreboard ? scoreboard->Multiplier() : 1;
            _points[static_cast<size_t>(RuckleCollisionType::CarDestroyed)] += CarCollision::KILL_POINTS * multiplier;
        }));
        _subscriptions.push_back(table->OnHitScoredEvent.Subscribe([this, scoreboard](const Person&, const CarCollisionResult& result) {
            const auto kind = static_cast<size_t>(result.RuckleCollisionType);
            // Keeps an out-of-range kind from indexing past the two fixed arrays.
            if (kind >= KIND_COUNT) return;
            ++_hits[kind];
            _points[kind] += result.Score * (scoreboard ? scoreboard->Multiplier() : 1);
        }));
    }
}

void FightRecorder::FixedUpdate() {
    const double dt = Time::FixedDeltaTime();
    for (Watched& watched : _watched) {
        const CarBehaviourScript* driver = watched.driver.Get();
        if (!driver || driver->IsDead()) {
            // Death ends the spell, so time upside down before and after a respawn is never joined
            // into one.
            watched.upsideDownSpell = 0.0;
            continue;
        }
        // A respawn rebuilt the car before the event reached us: follow the new one.
        if (driver->CarController().Get() != watched.car.Get()) WatchCar(watched);
        const CarController* car = watched.car.Get();
        if (!car) continue;
        const int id = driver->Driver().LeagueListID;
        // Speed is taken without its sign, so a car reversing at 5 units/s does not count as
        // stuck.
        if (car->AcceleratorStatus() != AcceleratorStatus::Idle && std::fabs(car->Speed()) < STUCK_SPEED) _stuck[id] += dt;
        if (glm::dot(car->GetTransform().Up(), Vec3::Up) < UPSIDE_DOWN_UP) {
            _upsideDown[id] += dt;
            watched.upsideDownSpell += dt;
            // Spells of 2 s and 3 s with an upright step between them give a total of 5 but a
            // longest of 3.
            _longestUpsideDown[id] = std::max(_longestUpsideDown[id], watched.upsideDownSpell);
        } else {
            watched.upsideDownSpell = 0.0;
        }
    }
}

} // namespace Crashmoor
