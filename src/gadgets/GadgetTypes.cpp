/*
 * Registers the gadget component types by name and adds the two fitters that put
 * AntiStuckComponent and CarRecovery on car models.
 */
#include "gadgets/GadgetTypes.h"

#include "gadgets/AccelerationZone.h"
#include "gadgets/AntiStuckComponent.h"
#include "gadgets/AntiStuckSystem.h"
#include "gadgets/CarRecovery.h"
#include "gadgets/KickPlatform.h"
#include "platform/resources/ComponentRegistry.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void RegisterGadgetsTypes() {
    // Content refers to a type by this string, so a change here needs the same change there.
    ComponentRegistry::Register<KickPlatform>("KickPlatform");
    ComponentRegistry::Register<AccelerationZone>("AccelerationZone");
    ComponentRegistry::Register<AntiStuckSystem>("AntiStuckSystem");
    ComponentRegistry::Register<AntiStuckComponent>("AntiStuckComponent");
    ComponentRegistry::Register<CarRecovery>("CarRecovery");
    // Every car's model gets its anti-stuck watch and its recovery.
    CarController::AddModelFitter(&AntiStuckComponent::FitTo);
    CarController::AddModelFitter(&CarRecovery::FitTo);
}

} // namespace Crashmoor
