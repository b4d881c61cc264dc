#include "GameTypes.h"

#include "damage/DamageTypes.h"
#include "garage/GarageTypes.h"
#include "platform/EngineTypes.h"
#include "progress/ProgressTypes.h"
#include "session/SessionTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // Each game subsystem adds its registration call here as it arrives.
    RegisterSessionTypes();
    RegisterDamageTypes();
    RegisterProgressTypes();
    RegisterGarageTypes();
}

} // namespace Crashmoor
