/*
 * Finds the ModelController on a car model and hands it the paint to apply; a paint asset is first
 * turned into a record, so both overloads take one path.
 */
#include "garage/CarPainter.h"

#include "damage/ModelController.h"
#include "paint/CarVisualSettings.h"
#include "platform/core/GameObject.h"

namespace Crashmoor {

bool PaintCarModel(GameObject& model, const CarVisualSettingsContainer& paint) {
    ModelController* controller = model.GetComponent<ModelController>();
    if (!controller) return false;
    controller->ApplyMaterialContainer(paint);
    return true;
}

bool PaintCarModel(GameObject& model, const CarVisualSettings& paint) { return PaintCarModel(model, paint.SettingsContainer()); }

} // namespace Crashmoor
