#include "carsound/CarSoundTypes.h"

#include "carsound/AdvancedCarSoundController.h"
#include "carsound/SimpleCarSoundController.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterCarSoundTypes() {
    ComponentRegistry::Register<SimpleCarSoundController>("SimpleCarSoundController");
    ComponentRegistry::Register<AdvancedCarSoundController>("AdvancedCarSoundController");
}

} // namespace Crashmoor
