#include "gadgets/GadgetTypes.h"

#include "gadgets/AccelerationZone.h"
#include "gadgets/AntiStuckComponent.h"
#include "gadgets/AntiStuckSystem.h"
#include "gadgets/KickPlatform.h"
#include "platform/resources/ComponentRegistry.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void RegisterGadgetsTypes() {
    ComponentRegistry::Register<KickPlatform>("KickPlatform");
    ComponentRegistry::Register<AccelerationZone>("AccelerationZone");
    ComponentRegistry::Register<AntiStuckSystem>("AntiStuckSystem");
    ComponentRegistry::Register<AntiStuckComponent>("AntiStuckComponent");
    // Every car's model gets its anti-stuck watch.
    CarController::AddModelFitter(&AntiStuckComponent::FitTo);
}

} // namespace Crashmoor
