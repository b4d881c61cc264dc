/*
 * Times touching car pairs and pushes apart those that stay in contact too long. AddCarSituation
 * takes a record from the free list and Update ages it; RemoveCarSituation, called on parting, on
 * a kill or after the push, clears it and returns it to the list. `_records` owns the records,
 * while the other lists hold plain pointers to them.
 */
#include "gadgets/AntiStuckSystem.h"

#include "platform/core/Time.h"
#include "platform/physics/ForceMode.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <functional>

namespace Crashmoor {

void AntiStuckSystem::Describe(Fields<AntiStuckSystem>&) {}

// Addition gives the same sum in either order. Different pairs can share a sum, so FindSituation
// still checks the cars with Holds.
size_t AntiStuckSystem::PairHash(const CarController* a, const CarController* b) {
    const std::hash<const CarController*> h;
    return h(a) + h(b);
}

void AntiStuckSystem::CarsStucked::Begin(CarController& a, CarController& b) {
    _carA = &a;
    _carB = &b;
    _savedHash = PairHash(&a, &b);
    _carDestroyed = false;
    TimeGone = 0.0f;
    // The handlers capture `this`, which stays valid because each record is allocated on its own
    // and does not move when `_records` grows.
    _killedA = a.OnCarKilled.Subscribe([this] { OnCarDestroyed(); });
    _killedB = b.OnCarKilled.Subscribe([this] { OnCarDestroyed(); });
}

void AntiStuckSystem::CarsStucked::End() {
    _killedA.Reset();
    _killedB.Reset();
    _carA = {};
    _carB = {};
}

bool AntiStuckSystem::CarsStucked::Holds(const CarController* a, const CarController* b) const {
    const CarController* x = _carA.Get();
    const CarController* y = _carB.Get();
    // A missing car matches nothing, so a cleared record cannot be found by passing null.
    if (!a || !b || !x || !y) return false;
    return (x == a && y == b) || (x == b && y == a);
}

void AntiStuckSystem::CarsStucked::Unstuck() {
    if (_carDestroyed) return;
    CarController* a = _carA.Get();
    CarController* b = _carB.Get();
    if (!a || !b) return;
    // With cars at x = 0 and x = 4 the middle is 2, and the directions are -1 and +1.
    const Vector3 middle = (a->Position() + b->Position()) * 0.5f;
    auto away = [&middle](const CarController& car) {
        const Vector3 d = car.Position() - middle;
        const float length = glm::length(d);
        // Two cars at the same position have no direction apart; zero avoids a division by zero
        // and gives no push.
        return length > 0.0f ? d / length : Vec3::Zero;
    };
    a->ApplyForce(away(*a) * a->Mass(), ForceMode::Acceleration);
    b->ApplyForce(away(*b) * b->Mass(), ForceMode::Acceleration);
}

void AntiStuckSystem::CarsStucked::OnCarDestroyed() {
    _carDestroyed = true;
    _owner.RemoveCarSituation(*this);
}

void AntiStuckSystem::Awake() {
    s_current = this;
    _carsSituations.reserve(RECORDS_MADE_AHEAD);
    _due.reserve(RECORDS_MADE_AHEAD);
    _free.reserve(RECORDS_MADE_AHEAD);
    _records.reserve(RECORDS_MADE_AHEAD);
    for (size_t i = 0; i < RECORDS_MADE_AHEAD; ++i) {
        _records.push_back(std::make_unique<CarsStucked>(*this));
        _free.push_back(_records.back().get());
    }
}

const AntiStuckSystem::CarsStucked* AntiStuckSystem::FindSituation(const CarController* a,
                                                                   const CarController* b) const {
    const size_t hash = PairHash(a, b);
    for (const CarsStucked* s : _carsSituations)
        if (s->Hash() == hash && s->Holds(a, b)) return s;
    return nullptr;
}

void AntiStuckSystem::AddCarSituation(CarController* a, CarController* b) {
    // Checked before a record is taken, so a rejected pair leaves the free list as it was.
    if (!a || !b || a == b || a->IsDead() || b->IsDead()) return;
    if (FindSituation(a, b)) return;
    // Past the records made ahead, the pool grows by one and keeps the new record for reuse.
    if (_free.empty()) {
        _records.push_back(std::make_unique<CarsStucked>(*this));
        _free.push_back(_records.back().get());
    }
    CarsStucked* record = _free.back();
    _free.pop_back();
    record->Begin(*a, *b);
    _carsSituations.push_back(record);
}

void AntiStuckSystem::RemoveCarSituation(const CarController* a, const CarController* b) {
    if (const CarsStucked* s = FindSituation(a, b)) RemoveCarSituation(*s);
}

void AntiStuckSystem::RemoveCarSituation(const CarsStucked& situation) {
    auto it = std::find(_carsSituations.begin(), _carsSituations.end(), &situation);
    // A record that is not active is left alone, so a second removal cannot put it on the free
    // list twice.
    if (it == _carsSituations.end()) return;
    CarsStucked* record = *it;
    _carsSituations.erase(it);
    record->End(); // may run inside the record's own kill handler: that handler just returns
    _free.push_back(record);
}

void AntiStuckSystem::Update() {
    if (_carsSituations.empty()) return;
    const float dt = Time::DeltaTime();
    // Due records are collected first because RemoveCarSituation erases from `_carsSituations`,
    // which would break the loop over it.
    _due.clear();
    for (CarsStucked* s : _carsSituations) {
        s->TimeGone += dt;
        if (s->TimeGone >= UNSTUCK_TIME || !s->CarA() || !s->CarB()) _due.push_back(s);
    }
    for (CarsStucked* s : _due) {
        // A record that is due because a car is gone is removed without a push and is not counted.
        if (s->CarA() && s->CarB()) {
            s->Unstuck();
            ++_unstuckCount;
        }
        RemoveCarSituation(*s);
    }
}

} // namespace Crashmoor
