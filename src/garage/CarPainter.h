#pragma once
// Painting a car model instance outside the fight's own set-up (the hangar's turntable, the
// menu's show car): the model loaded with ResourcesManager::LoadCar(type, host, false) is
// dressed in a paint asset or a paint record exactly as a fighting car is (its model
// controller's ApplyMaterialContainer: shared materials from the session cache, damage
// stages ready, the paint's exhaust pipes). Painting the same model again repaints it; the
// pipes stay those of the first paint (the other variants are gone by then: load the model
// again to show other pipes). False when the object is not a car model.

namespace Crashmoor {

class CarVisualSettings;
class GameObject;
struct CarVisualSettingsContainer;

bool PaintCarModel(GameObject& model, const CarVisualSettingsContainer& paint);
bool PaintCarModel(GameObject& model, const CarVisualSettings& paint);

} // namespace Crashmoor
