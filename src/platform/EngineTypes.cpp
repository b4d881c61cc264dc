#include "platform/EngineTypes.h"

#include "platform/physics/PhysicsRegistration.h"

namespace Crashmoor {

void RegisterEngineTypes() {
    // Each engine module adds its registration call here as it arrives.
    RegisterPhysicsTypes();
}

} // namespace Crashmoor
