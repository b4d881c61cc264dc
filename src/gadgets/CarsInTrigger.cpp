/*
 * Keeps the cars touching a trigger volume, one entry per rigid body with a count of its tagged
 * parts. An owner resolves an entering collider with LiveCarOfPart, tries CountFurtherPart, and
 * calls Add when that answers false; exits go to LastPartLeft. Entries are looked up by body,
 * which can outlive the car it carries.
 */
#include "gadgets/CarsInTrigger.h"

#include "common/GameConstants.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

CarController* CarsInTrigger::LiveCarOfPart(const Collider& part, Rigidbody*& body) {
    body = part.AttachedRigidbody();
    if (!body || !part.CompareTag(GameConstants::CAR_TAG)) return nullptr;
    CarController* car = body->GetComponent<CarController>();
    return car && !car->IsDead() ? car : nullptr;
}

CarsInTrigger::Entry* CarsInTrigger::Find(const Rigidbody* body) {
    for (Entry& e : _entries)
        if (e.body.Get() == body) return &e;
    return nullptr;
}

bool CarsInTrigger::CountFurtherPart(const Rigidbody& body) {
    Entry* entry = Find(&body);
    if (!entry) return false;
    ++entry->parts;
    return true;
}

void CarsInTrigger::Add(CarController& car, Rigidbody& body) {
    Entry entry;
    entry.body = &body;
    entry.car = &car;
    entry.parts = 1;
    // The handler uses the body's address only for comparing. It also captures `this`, so the list
    // must stay at one address while it has entries.
    const Rigidbody* key = &body;
    entry.killed = car.OnCarKilled.Subscribe([this, key] {
        if (Entry* e = Find(key); e && _onKilled)
            if (CarController* killed = e->car.Get()) _onKilled(*killed);
        Forget(key);
    });
    _entries.push_back(std::move(entry));
}

bool CarsInTrigger::LastPartLeft(const Collider& part, CarController*& car) {
    car = nullptr;
    if (!part.CompareTag(GameConstants::CAR_TAG)) return false;
    const Rigidbody* body = part.AttachedRigidbody();
    // Without the null check, an entry whose body no longer exists could match a collider that has
    // none.
    Entry* entry = body ? Find(body) : nullptr;
    // Three parts inside make a count of 3; exits take it to 2, 1 and 0, and only the last goes on
    // to forget the car.
    if (!entry || --entry->parts > 0) return false;
    car = entry->car.Get();
    Forget(body);
    return true;
}

bool CarsInTrigger::Holds(const Rigidbody& body) const {
    return std::any_of(_entries.begin(), _entries.end(), [&body](const Entry& e) { return e.body.Get() == &body; });
}

bool CarsInTrigger::Holds(const CarController& car) const {
    return std::any_of(_entries.begin(), _entries.end(), [&car](const Entry& e) { return e.car.Get() == &car; });
}

void CarsInTrigger::Forget(const Rigidbody* body) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [body](const Entry& e) { return e.body.Get() == body; });
    if (it != _entries.end()) _entries.erase(it);
}

} // namespace Crashmoor
