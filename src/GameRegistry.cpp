#include "GameTypes.h"

#include "drivers/DriverTypes.h"
#include "garage/GarageTypes.h"
#include "platform/EngineTypes.h"
#include "progress/ProgressTypes.h"
#include "session/SessionTypes.h"
#include "vehicle/BoosterTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // Each game subsystem adds its registration call here as it arrives.
    RegisterSessionTypes();
    RegisterProgressTypes();
    RegisterGarageTypes();
    RegisterDriverTypes();
    RegisterBoosterTypes();
}

} // namespace Crashmoor
