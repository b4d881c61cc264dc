#pragma once
// CarsInTrigger: the cars inside a gadget's trigger volume, each counted by its body parts
// (the colliders tagged "Car" of the car's rigid body), so that a car is in from its first
// part entering to its last part leaving. A car killed inside is forgotten at once: the body
// stays with the driver, whose next car must not count as inside wherever it respawns. Cars
// are kept in the order they came in. It allocates nothing once its list has room for the
// cars of a fight (Reserve).

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Crashmoor {

class CarController;
class Collider;
class Rigidbody;

class CarsInTrigger {
public:
    struct Entry {
        Ref<Rigidbody> body;
        Ref<CarController> car;
        int parts = 0; // parts tagged "Car" in the volume
        Subscription killed;
    };

    // `onKilled` hears a car killed while inside, just before it is forgotten.
    explicit CarsInTrigger(std::function<void(CarController&)> onKilled = nullptr) : _onKilled(std::move(onKilled)) {}

    // The live car a collider is a body part of: tagged "Car", on a rigid body (`body`) whose
    // object carries a CarController that is not dead. Null for scenery, debris or a wreck.
    static CarController* LiveCarOfPart(const Collider& part, Rigidbody*& body);

    // One more part of a car already inside: counted, and true. False when it is not inside.
    bool CountFurtherPart(const Rigidbody& body);
    // The car comes in with its first part.
    void Add(CarController& car, Rigidbody& body);
    // A part tagged "Car" left: true when it was the last of a car inside, which is then
    // forgotten (`car` is that car, null when it no longer exists).
    bool LastPartLeft(const Collider& part, CarController*& car);

    bool Holds(const Rigidbody& body) const;
    bool Holds(const CarController& car) const;
    void Clear() { _entries.clear(); }
    void Reserve(size_t cars) { _entries.reserve(cars); }
    size_t Count() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    Entry* Find(const Rigidbody* body);
    void Forget(const Rigidbody* body);

    std::function<void(CarController&)> _onKilled;
    std::vector<Entry> _entries;
};

} // namespace Crashmoor
