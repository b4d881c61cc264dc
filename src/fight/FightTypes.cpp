/*
 * Makes Autopilot known to the component registry under its class name.
 */
#include "fight/FightTypes.h"

#include "fight/Autopilot.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterFightTypes() {
    ComponentRegistry::Register<Autopilot>("Autopilot");
}

} // namespace Crashmoor
