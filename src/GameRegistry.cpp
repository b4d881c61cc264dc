#include "GameTypes.h"

#include "common/GameLayers.h"
#include "garage/GarageTypes.h"
#include "platform/EngineTypes.h"
#include "progress/ProgressTypes.h"
#include "session/SessionTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterGameLayers();
    // Each game subsystem adds its registration call here as it arrives.
    RegisterSessionTypes();
    RegisterProgressTypes();
    RegisterGarageTypes();
}

} // namespace Crashmoor
