/*
 * Ties each booster class to the name string that content uses for it, so changing a string breaks
 * content still using the old one.
 */
#include "vehicle/BoosterTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "vehicle/Jumper.h"
#include "vehicle/NitroBooster.h"
#include "vehicle/NitroEmittersHost.h"

namespace Crashmoor {

void RegisterBoosterTypes() {
    ComponentRegistry::Register<NitroBooster>("NitroBooster");
    ComponentRegistry::Register<NitroEmittersHost>("NitroEmittersHost");
    ComponentRegistry::Register<Jumper>("Jumper");
}

} // namespace Crashmoor
