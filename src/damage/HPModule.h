#pragma once
// HPModule: a car's health pool, on the car's model, set up once when the car takes the model
// (FitTo, the car's model fitter). Of(car) finds it.
//
// Every hit report of the car (CarController::OnHitEvent) with positive damage comes off the
// pool; the remaining fraction f = hp / max hp (negative when a hit overshoots) goes to the
// car's parameters, which weaken the motor and steering to 0.5 + 0.5 f of their values, and
// out through OnHpChangedEvent (health bars, engine smoke). A hit the car survives is handed
// to the scoreboard (CarCollision::ShowInTable); a fatal one is not: the health is stored as
// 0, the car that dealt it is the killer (none for a wall), the kill goes to the scoreboard
// (ScoreEvents) when there is a killer, and the car is killed. Reports after that are
// ignored. A respawned car gets a new module. Health is in whole-car hit points; MaxHp comes
// from the car's ParametersObject.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class CarCollision;
class CarController;

class HPModule : public Component {
public:
    // The health module of a car (on its model), or null.
    static HPModule* Of(const CarController& car);
    // Gives `model` its module, set up for `car`.
    static void FitTo(CarController& car, GameObject& model);

    void SetInitialValues(CarController& car);
    // Takes `damage` off the pool; true when it killed the car.
    bool Damage(CarController* attackerCar, float damage);
    // Developer damage: Damage(i_damager, x) unless already killed.
    void TEST_ApplyDamage(int x, CarController* i_damager);
    Ref<CarController> GetKiller() const { return _killer; }
    // Whether an opponent dealt the fatal damage (still true once that car is gone).
    bool KilledByOpponent() const { return _killedByOpponent; }

    float HP() const { return _hp; }
    float MaxHp() const { return _maxHp; }
    float HpPercent() const { return _maxHp == 0.0f ? 0.0f : _hp / _maxHp; }
    bool IsReady() const { return _isReady; }
    bool IsKilled() const { return _isKilled; }

    // The health fraction after each damage.
    Event<float> OnHpChangedEvent;


private:
    void OnCarCollision(CarCollision& collision);

    bool _isKilled = false;
    float _hp = 0.0f;
    float _maxHp = 0.0f;
    Ref<CarController> _carController;
    Ref<CarController> _killer; // the car's live parameters are reached through _carController
    bool _isReady = false;
    bool _killedByOpponent = false;
    Subscription _hitSubscription;
};

} // namespace Crashmoor
