#pragma once
// CarBehaviourScript: the base of both drivers, owner of the driver's car life cycle. The
// life cycle itself arrives with the vehicle core; this holds what the drivers' helpers read.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

class CarBehaviourScript : public Component {
public:
    bool IsDead() const { return _isDead; }
    Vector3 Position() const { return GetTransform().Position(); }
    Ref<Crashmoor::CarController> CarController() const { return GetComponent<Crashmoor::CarController>(); }

    Event<> OnKilledEvent;
    Event<> OnCarRespawnedEvent;

    void TEST_SetDead(bool dead) { _isDead = dead; }

private:
    bool _isDead = false;
};

} // namespace Crashmoor
