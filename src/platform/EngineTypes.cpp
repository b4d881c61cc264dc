#include "platform/EngineTypes.h"

namespace Crashmoor {

void RegisterEngineTypes() {
    // Each engine module adds its registration call here as it arrives.
}

} // namespace Crashmoor
