#include "GameTypes.h"

#include "platform/EngineTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // Each game subsystem adds its registration call here as it arrives.
}

} // namespace Crashmoor
