#pragma once
// AntiStuckComponent: on every car model (added when the car is set up), it tells the
// session's AntiStuckSystem when its car starts and stops touching another car.
//
// The car's controller sits on the driver's object, the model's parent, so the component
// works for the controller that owns its model (the nearest one on its own object or
// above); with none it removes itself. Cars touch through several parts at once (body,
// cabin, bumpers...), each part pair beginning and ending on its own: the component keeps
// one entry per part contact and reports a pair when its first contact begins and its last
// one ends. Contacts with bodies that carry no controller (walls, debris, wrecks) are
// ignored; entries whose parts or car are gone are dropped.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class AntiStuckSystem;
class CarController;
class Collider;
class Collision;

class AntiStuckComponent : public Component {
public:
    // The model's component (added when missing).
    static AntiStuckComponent* AddTo(GameObject& model);
    // The same as the car's model fitter (CarController::AddModelFitter).
    static void FitTo(CarController& car, GameObject& model);

    Ref<CarController> Car() const { return _carController; }
    // Cars this one touches now.
    bool Touches(const CarController& other) const;

    void Start() override;

    static void Describe(Fields<AntiStuckComponent>& f);

private:
    struct Touch {
        Ref<Collider> part; // the other car's part
        Ref<CarController> car;
    };

    void ContactBegan(const Collision& collision);
    void ContactEnded(const Collision& collision);
    // Drops entries whose part or car is gone and reports cars no longer touched.
    void Prune();
    bool HasTouch(const CarController* car) const;

    Ref<AntiStuckSystem> _stuckSystem;
    Ref<CarController> _carController;
    std::vector<Touch> _touches;
    Subscription _beginSubscription;
    Subscription _endSubscription;
};

} // namespace Crashmoor
