#pragma once
// CarModel: what a car asks of its model, the root component of a car model ("Cars/" + the
// CarType name). The damage code's ModelController is the game's model; the car, its driver
// and the loader reach it only through this, so the vehicle never depends on how a model is
// damaged, painted or wrecked.
//
// The car takes its model in its creation step (Assign) and reads its axles and settings
// there; the car asks it for the zone of a point on the body and hands it every contact of
// the fight to report (ReportHit makes the hit report and raises it through the car's
// OnHitEvent). The loader says whether the model belongs to a live car of a fight
// (SetActiveState: a showroom model does not), the driver paints it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "vehicle/AxleInfo.h"
#include "vehicle/HitZone.h"

#include <memory>
#include <vector>

namespace Crashmoor {

class CarController;
class CarSettings;
class Collision;
struct CarVisualSettingsContainer;

class CarModel : public Component {
public:
    virtual void Assign(CarController* owner) = 0;
    virtual std::vector<AxleInfo> GetAxles() const = 0;
    // The model's settings; a model without any gives a default set.
    virtual std::shared_ptr<const CarSettings> GetCarSettings() = 0;
    virtual void SetActiveState(bool x) = 0;
    // Dresses the model in a paint (again to repaint it).
    virtual void ApplyMaterialContainer(const CarVisualSettingsContainer& settingsContainer) = 0;
    // The zone of world point `pos` on the body; Undefined when the model cannot tell.
    virtual HitZone DefineHitZone(const Vector3& pos) const = 0;
    // The hit report of a contact of `car`'s body during the fight, raised through its OnHitEvent.
    virtual void ReportHit(CarController& car, const Collision& contact) = 0;
};

} // namespace Crashmoor
