#include "hud/HudTypes.h"

#include "hud/ActivateAlphaEffect.h"
#include "hud/ActivateScaleEffect.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterHudTypes() {
    ComponentRegistry::Register<ActivateAlphaEffect>("ActivateAlphaEffect");
    ComponentRegistry::Register<ActivateScaleEffect>("ActivateScaleEffect");
}

} // namespace Crashmoor
