/*
 * Takes hits off a car's health and turns the fatal one into a kill. FitTo finds or adds the
 * module and SetInitialValues fills the pool and subscribes to the car's hits, so damage means
 * something only after that call. OnCarCollision filters the reports and Damage does the
 * arithmetic. Damage does not look at _isKilled itself: its callers here test it first.
 */
#include "damage/HPModule.h"

#include "damage/CarCollision.h"
#include "damage/ScoreEvents.h"
#include "platform/core/GameObject.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"
#include "vehicle/ParametersObject.h"

namespace Crashmoor {

HPModule* HPModule::Of(const CarController& car) {
    const CarModel* model = car.ModelController().Get();
    return model ? model->GetComponent<HPModule>() : nullptr;
}

void HPModule::FitTo(CarController& car, GameObject& model) {
    HPModule* hp = model.GetComponent<HPModule>();
    if (!hp) hp = model.AddComponent<HPModule>();
    hp->SetInitialValues(car);
}

void HPModule::SetInitialValues(CarController& car) {
    _carController = &car;
    // The handler captures this, so the subscription is held as a member of the module.
    _hitSubscription = car.OnHitEvent.Subscribe([this](CarCollision& c) { OnCarCollision(c); });
    _killer.Reset();
    _maxHp = _hp = car.GetParametersObject().MaxHp();
    _isReady = true;
}

void HPModule::OnCarCollision(CarCollision& collision) {
    if (_isKilled) return;
    const float damage = collision.GetDamage();
    if (damage <= 0.0f) return;
    Ref<CarController> other = collision.GetOtherCar();
    if (!Damage(other.Get(), damage)) collision.ShowInTable();
}

bool HPModule::Damage(CarController* attackerCar, float damage) {
    if (damage <= 0.0f) return false;
    _hp -= damage;
    // Taken before the clamp to 0: with 30 of 100 left, a hit of 50 publishes -0.2. A zero maximum
    // gives 0 instead of a division by zero.
    const float f = _maxHp != 0.0f ? _hp / _maxHp : 0.0f;
    if (CarController* car = _carController.Get()) car->GetParametersObject().SetHpParameter(f);
    OnHpChangedEvent.Invoke(f);
    if (_hp > 0.0f) return false;

    _hp = 0.0f;
    _killer = attackerCar;
    _killedByOpponent = attackerCar != nullptr;
    // Set before the event and Kill(), so a hit reported from inside either is ignored.
    _isKilled = true;
    CarController* victim = _carController.Get();
    if (attackerCar && victim) {
        CarBehaviourScript* victimDriver = victim->BehaviourScript().Get();
        CarBehaviourScript* killerDriver = attackerCar->BehaviourScript().Get();
        if (victimDriver && killerDriver)
            ScoreEvents::OnPersonKilledEvent.Invoke(victimDriver->Driver(), killerDriver->Driver());
    }
    if (victim) victim->Kill();
    _carController.Reset();
    return true;
}

void HPModule::TEST_ApplyDamage(int x, CarController* i_damager) {
    if (!_isKilled) Damage(i_damager, static_cast<float>(x));
}

} // namespace Crashmoor
