/*
 * Builds the saved car as a display model at a point and keeps it until the saved type or paint
 * differs.
 */
#include "garage/CarViewer.h"

#include "damage/ModelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

void CarViewer::Describe(Fields<CarViewer>& f) { CM_FIELD(f, _carPoint); }

void CarViewer::ShowPlayerCar() {
    GetGameObject().SetActive(true);
    const CarType type = Saves::LoadPlayerCarType();
    const CarVisualSettingsContainer paint = Saves::LoadPlayerVisualSettings();
    if (_currentModel) {
        if (_carType == type && _paint == paint) return;
        // The old model goes at once, so it does not stand at the point together with the new one.
        GetWorld().DestroyImmediate(_currentModel.Get());
        _currentModel.Reset();
    }
    // Recorded even when loading fails; with no current model the next call tries again
    // regardless.
    _carType = type;
    _paint = paint;
    // Without a set point the viewer's own object serves.
    GameObject* point = _carPoint ? _carPoint.Get() : &GetGameObject();
    GameObject* model = ResourcesManager::LoadCar(type, &point->GetTransform(), false);
    _currentModel = model;
    if (!model) return;
    model->GetTransform().SetPositionAndRotation(point->GetTransform().Position(), point->GetTransform().Rotation());
    if (auto* controller = model->GetComponent<ModelController>()) controller->ApplyMaterialContainer(paint);
}

} // namespace Crashmoor
