/*
 * Makes both sound controllers known to the component registry under their class names and gives
 * CarController the fitter that picks one of them for each model.
 */
#include "carsound/CarSoundTypes.h"

#include "carsound/AdvancedCarSoundController.h"
#include "carsound/SimpleCarSoundController.h"
#include "platform/resources/ComponentRegistry.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void RegisterCarSoundTypes() {
    ComponentRegistry::Register<SimpleCarSoundController>("SimpleCarSoundController");
    ComponentRegistry::Register<AdvancedCarSoundController>("AdvancedCarSoundController");
    // Every car's model gets its engine sound.
    CarController::AddModelFitter(&SimpleCarSoundController::FitTo);
}

} // namespace Crashmoor
