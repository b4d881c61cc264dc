/*
 * Ties each camera type to its content name; CameraSettings goes to the asset registry because it
 * is a DataAsset, not a Component.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraController.h"
#include "camera/CameraParameters.h"
#include "camera/CameraSettings.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

void RegisterCameraTypes() {
    ComponentRegistry::Register<CameraController>("CameraController");
    ComponentRegistry::Register<CameraParameters>("CameraParameters");
    AssetRegistry::Register<CameraSettings>("CameraSettings");
}

} // namespace Crashmoor
