#include "platform/EngineTypes.h"

#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"

namespace Crashmoor {

void RegisterEngineTypes() {
    // Each engine module adds its registration call here as it arrives.
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioPlatformTypes();
}

} // namespace Crashmoor
