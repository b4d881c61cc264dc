#include "devtools/DevToolsTypes.h"

#include "devtools/DeviceIDDisplay.h"
#include "devtools/Disabler.h"
#include "devtools/TEST_enableRealKeys.h"
#include "devtools/TEST_endSession.h"
#include "devtools/TEST_infiniteLevel.h"
#include "devtools/TEST_PlayerParametersWindow.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterDevToolsTypes() {
    ComponentRegistry::Register<TEST_PlayerParametersWindow>("TEST_PlayerParametersWindow");
    ComponentRegistry::Register<TEST_endSession>("TEST_endSession");
    ComponentRegistry::Register<TEST_infiniteLevel>("TEST_infiniteLevel");
    ComponentRegistry::Register<TEST_enableRealKeys>("TEST_enableRealKeys");
    ComponentRegistry::Register<DeviceIDDisplay>("DeviceIDDisplay");
    ComponentRegistry::Register<Disabler>("Disabler");
}

} // namespace Crashmoor
