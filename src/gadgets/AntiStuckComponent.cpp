/*
 * Turns the part-by-part contacts of one car into pair reports for the anti-stuck system. The
 * car's contact events add and remove entries in a shared touch list; the first entry for another
 * car starts the pair and the loss of the last one ends it. Entries whose part or car has vanished
 * are pruned along the way, since the list is what decides both reports.
 */
#include "gadgets/AntiStuckComponent.h"

#include "gadgets/AntiStuckSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

void AntiStuckComponent::Describe(Fields<AntiStuckComponent>&) {}

AntiStuckComponent* AntiStuckComponent::AddTo(GameObject& model) {
    if (AntiStuckComponent* existing = model.GetComponent<AntiStuckComponent>()) return existing;
    return model.AddComponent<AntiStuckComponent>();
}

void AntiStuckComponent::FitTo(CarController&, GameObject& model) { AddTo(model); }

void AntiStuckComponent::Start() {
    _carController = GetGameObject().GetComponentInParent<CarController>();
    CarController* car = _carController.Get();
    if (!car) {
        GetWorld().Destroy(this);
        return;
    }
    _stuckSystem = AntiStuckSystem::Current();
    _touches.reserve(64);
    _beginSubscription = car->OnContactBeginEvent.Subscribe([this](const Collision& c) { ContactBegan(c); });
    _endSubscription = car->OnContactEndEvent.Subscribe([this](const Collision& c) { ContactEnded(c); });
}

namespace {
CarController* CarOf(const Collision& collision) {
    const Rigidbody* body = collision.GetRigidbody();
    return body ? body->GetComponent<CarController>() : nullptr;
}
} // namespace

bool AntiStuckComponent::HasTouch(const CarController* car) const {
    // An entry whose part is gone does not count as a touch, even while it is still listed.
    return std::any_of(_touches.begin(), _touches.end(),
                       [car](const Touch& t) { return t.part && t.car.Get() == car; });
}

bool AntiStuckComponent::Touches(const CarController& other) const { return HasTouch(&other); }

void AntiStuckComponent::ContactBegan(const Collision& collision) {
    CarController* own = _carController.Get();
    CarController* other = CarOf(collision);
    if (!own || !other || other == own) return;
    // Pruning comes first so that a pair left with only vanished parts is reported as ended; the
    // new contact is then timed from 0 instead of being ignored as already known.
    Prune();
    // Must be read before the push below, which would make it false every time.
    const bool first = !HasTouch(other);
    _touches.push_back(Touch{Ref<Collider>(collision.GetCollider()), Ref<CarController>(other)});
    if (first)
        if (AntiStuckSystem* system = _stuckSystem.Get()) system->AddCarSituation(own, other);
}

void AntiStuckComponent::ContactEnded(const Collision& collision) {
    // Found by the part, not its body: a part that broke off since still ends its contact.
    const Collider* part = collision.GetCollider();
    auto it = std::find_if(_touches.begin(), _touches.end(), [part](const Touch& t) { return t.part.Get() == part; });
    if (it == _touches.end()) return;
    // Copied because the erase invalidates the iterator.
    const Ref<CarController> car = it->car;
    _touches.erase(it);
    // With bumper and door both touching, the bumper's end leaves the door's entry and reports
    // nothing; the door's end then reports the pair.
    if (!HasTouch(car.Get()))
        if (AntiStuckSystem* system = _stuckSystem.Get()) system->RemoveCarSituation(_carController.Get(), car.Get());
    Prune();
}

void AntiStuckComponent::Prune() {
    // The index moves on only past kept entries, as an erase shifts the next one into the same
    // place.
    for (size_t i = 0; i < _touches.size();) {
        const Touch& t = _touches[i];
        if (t.part && t.car) {
            ++i;
            continue;
        }
        const Ref<CarController> car = t.car;
        _touches.erase(_touches.begin() + std::ptrdiff_t(i));
        if (car && !HasTouch(car.Get()))
            if (AntiStuckSystem* system = _stuckSystem.Get()) system->RemoveCarSituation(_carController.Get(), car.Get());
    }
}

} // namespace Crashmoor
