/*
 * Links a car to the damage code: contacts become hit reports, and the model's health module is
 * stored in the car for later queries.
 */
#include "vehicle/CarHitHooks.h"

#include "damage/CarCollision.h"
#include "damage/HPModule.h"
#include "damage/HitZoneDetector.h"
#include "platform/core/GameObject.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

HitZone CarHitHooks::DefineHitZone(const CarController& car, const Vector3& pos) { return Crashmoor::DefineHitZone(car, pos); }

void CarHitHooks::ReportHit(CarController& car, const Collision& contact) {
    // The report lives only for this call, so listeners must not keep a reference to it.
    CarCollision report(car, contact);
    car.OnHitEvent.Invoke(report);
}

void CarHitHooks::AttachToModel(CarController& car, GameObject& model) {
    HPModule* hp = model.GetComponent<HPModule>();
    if (!hp) hp = model.AddComponent<HPModule>();
    hp->SetInitialValues(car);
    car._hpModule = hp;
}

bool CarHitHooks::KilledByOpponent(const CarController& car) {
    const HPModule* hp = car.HpModule().Get();
    // A car with no health module yet gives false.
    return hp && hp->KilledByOpponent();
}

} // namespace Crashmoor
