/*
 * Fetches the main collider and fender lengths from the car's model and leaves the geometry to
 * ZoneOfWorldPoint; a missing model or collider ends the lookup early.
 */
#include "damage/HitZoneDetector.h"

#include "damage/ModelController.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

HitZone DefineHitZone(const CarController& car, const Vector3& pos) {
    const ModelController* model = car.ModelController().Get();
    if (!model) return HitZone::Undefined;
    const BoxCollider* body = model->MainCollider();
    if (!body) return HitZone::Undefined;
    return HitZoneDetector::ZoneOfWorldPoint(*body, model->ForwardFenderLength(), model->BackFenderLength(), pos);
}

} // namespace Crashmoor
