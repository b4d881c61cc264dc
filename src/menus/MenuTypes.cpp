#include "menus/MenuTypes.h"

#include "menus/BasicMenuWindow.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterMenuTypes() {
    ComponentRegistry::Register<BasicMenuWindow>("BasicMenuWindow");
}

} // namespace Crashmoor
