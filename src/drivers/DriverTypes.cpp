/*
 * Binds the classes of the player's input components to the name strings under which the component
 * registry knows them.
 */
#include "drivers/DriverTypes.h"

#include "drivers/Autopilot.h"
#include "drivers/ButtonZone.h"
#include "drivers/ControlLayoutChoice.h"
#include "drivers/ControlsUI.h"
#include "drivers/HoldButton.h"
#include "drivers/InputModule.h"
#include "drivers/InputModule_Keyboard.h"
#include "drivers/DesktopControls.h"
#include "drivers/InputSwitch.h"
#include "drivers/JoystickInput.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

// Each string equals its class name and is what content uses to ask for the component, so a string
// changed here must change in that content too. A new input component can be named by content only
// once it is registered as well.
void RegisterDriverTypes() {
    ComponentRegistry::Register<InputModule>("InputModule");
    ComponentRegistry::Register<ControlsUI>("ControlsUI");
    ComponentRegistry::Register<ButtonZone>("ButtonZone");
    ComponentRegistry::Register<HoldButton>("HoldButton");
    ComponentRegistry::Register<JoystickInput>("JoystickInput");
    ComponentRegistry::Register<InputModule_Keyboard>("InputModule_Keyboard");
    ComponentRegistry::Register<DesktopControls>("DesktopControls");
    ComponentRegistry::Register<InputSwitch>("InputSwitch");
    ComponentRegistry::Register<ControlLayoutChoice>("ControlLayoutChoice");
    ComponentRegistry::Register<Autopilot>("Autopilot");
}

} // namespace Crashmoor
