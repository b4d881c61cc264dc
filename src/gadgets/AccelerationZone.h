#pragma once
// AccelerationZone: a trigger volume (a ramp run-up, a chute) that takes over the cars in it
// and drives them along its forward direction (+z of its object).
//
// While a car is inside, its driver cannot steer, brake or change the throttle (its controls
// are blocked) and, while the session runs, every physics step it gains `_force` m/s^2 along
// the zone, whatever its mass. When it leaves (also after the session ended) its controls
// come back and a debris timer on its object is stopped. When `_heightAffection` is not 0 the
// fight camera rises that many metres while the player's car is in the zone; it comes back
// down once the player's car, out of every zone, has its wheels on the ground again.
//
// It removes itself when no fight is running (an arena shown behind the menu). A car counts
// from its first part tagged "Car" in the volume until its last one leaves; a killed car is
// forgotten at once, so its destroyed controller is never pushed nor its next car.

#include "gadgets/CarsInTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class CarController;
class Collider;

class AccelerationZone : public Component {
public:
    bool SessionStarted() const { return _sessionStarted; }
    size_t CarCount() const { return _cars.Count(); }
    bool Holds(const CarController& car) const { return _cars.Holds(car); }

    // Raised when a car is taken over while the session runs.
    Event<CarController&> OnCarCaughtEvent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Fields<AccelerationZone>& f);

private:
    void Release(CarController& car);
    void OnKilledInside(CarController& car);
    static void SetCameraLift(float metres);

    float _force = 200.0f;          // m/s^2 along the zone
    float _heightAffection = 0.0f;  // metres the camera rises; 0 = none
    bool _sessionStarted = false;
    CarsInTrigger _cars{[this](CarController& car) { OnKilledInside(car); }};
    Subscription _sessionStart;
    Subscription _sessionEnd;
    Ref<CarController> _liftedPlayerCar; // left the zone with the camera still raised
    bool _cameraLifted = false;
};

} // namespace Crashmoor
