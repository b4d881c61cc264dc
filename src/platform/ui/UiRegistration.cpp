#include "platform/ui/UiRegistration.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/VirtualJoystick.h"

namespace Crashmoor {

void RegisterUiTypes() { ComponentRegistry::Register<VirtualJoystick>("VirtualJoystick"); }

} // namespace Crashmoor
