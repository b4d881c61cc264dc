#include "uikit/UiKitTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "uikit/BasicMenuWindow.h"
#include "uikit/NoConnectionWindow.h"
#include "uikit/RatingLine.h"

namespace Crashmoor {

void RegisterUiKitTypes() {
    ComponentRegistry::Register<BasicMenuWindow>("BasicMenuWindow");
    ComponentRegistry::Register<RatingLine>("RatingLine");
    ComponentRegistry::Register<NoConnectionWindow>("NoConnectionWindow");
}

} // namespace Crashmoor
