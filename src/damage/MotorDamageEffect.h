#pragma once
// MotorDamageEffect: smoke from a badly damaged engine. It sits on a car model and follows
// the health of the car (the HPModule on its object or above it): once the health fraction
// falls below the red zone (0.3) the smoke starts, light grey just under the red zone and
// turning black as the car nears its end; a repaired car (fraction at or above the red zone)
// stops smoking. A model without a health module (the hangar's show car) never smokes and
// the component switches itself off.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Crashmoor {

template <class T>
class Fields;

class MotorDamageEffect : public Component {
public:
    bool IsSmoking() const { return _isSmoking; }
    // What a health fraction x does to the smoke (the health module's event calls it).
    void OnHpChanged(float x);
    // The smoke's start colour at health fraction x below `redZone`: black at 0, white at it.
    static Color SmokeColor(float x, float redZone);
    ParticleSystem* Smoke() const { return _particleSystem.Get(); }
    void TEST_SetSmoke(ParticleSystem* smoke) { _particleSystem = smoke; }

    void Start() override;

    static void Describe(Fields<MotorDamageEffect>& f);

private:
    float _redZone = 0.3f;
    Ref<ParticleSystem> _particleSystem;
    bool _isSmoking = false;
    Subscription _hpChanged;
};

} // namespace Crashmoor
