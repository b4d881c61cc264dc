/*
 * Shows or hides a menu window by switching its object's active state.
 */
#include "uikit/BasicMenuWindow.h"

#include "platform/core/GameObject.h"

namespace Crashmoor {

void BasicMenuWindow::Activate() { GetGameObject().SetActive(true); }

void BasicMenuWindow::Deactivate() { GetGameObject().SetActive(false); }

} // namespace Crashmoor
