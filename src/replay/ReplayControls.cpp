/*
 * Finds the player's button layout by going from the current GameManager to its input module and
 * casting that module's controller, giving null at any missing step.
 */
#include "replay/ReplayControls.h"

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "session/GameManager.h"

namespace Crashmoor {

ControlsUI* ReplayControls::Layout() {
    Ref<GameManager> manager = GameManager::Current();
    Ref<InputModule> module = manager ? manager->GetPlayerInputModule<InputModule>() : Ref<InputModule>();
    return module ? dynamic_cast<ControlsUI*>(module->InputController()) : nullptr;
}

} // namespace Crashmoor
