#include "vehicle/VehicleTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CharacterParameters.h"

namespace Crashmoor {

void RegisterVehicleTypes() {
    AssetRegistry::Register<CarSettings>("CarSettings");
    ComponentRegistry::Register<CarController>("CarController");
    ComponentRegistry::Register<SimpleCharacterParameters>("SimpleCharacterParameters");
    ComponentRegistry::Register<PlayerCharacterParameters>("PlayerCharacterParameters");
    ComponentRegistry::Register<ScriptableCharacterParameters>("ScriptableCharacterParameters");
}

} // namespace Crashmoor
