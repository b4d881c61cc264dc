/*
 * Ties the name strings used in templates to the tutorial's component classes, one registration
 * per class.
 */
#include "tutorial/TutorialTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "tutorial/TutorialAutopilot.h"
#include "tutorial/TutorialCanvas.h"
#include "tutorial/TutorialCanvas_Buttons.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHitWindow.h"
#include "tutorial/TutorialNitroWindow_Joystick.h"
#include "tutorial/TutorialReverseWindow.h"
#include "tutorial/TutorialSteerWindow.h"

namespace Crashmoor {

// Must run before a template naming these components is loaded. The strings are the lookup keys,
// so renaming a class must leave its string unchanged unless the templates change too.
// TutorialHoldWindow is abstract and has no entry; its two derived windows do.
void RegisterTutorialTypes() {
    ComponentRegistry::Register<TutorialController>("TutorialController");
    ComponentRegistry::Register<TutorialCanvas>("TutorialCanvas");
    ComponentRegistry::Register<TutorialCanvas_Buttons>("TutorialCanvas_Buttons");
    ComponentRegistry::Register<TutorialHitWindow>("TutorialHitWindow");
    ComponentRegistry::Register<TutorialNitroWindow_Joystick>("TutorialNitroWindow_Joystick");
    ComponentRegistry::Register<TutorialReverseWindow>("TutorialReverseWindow");
    ComponentRegistry::Register<TutorialSteerWindow>("TutorialSteerWindow");
    ComponentRegistry::Register<TutorialAutopilot>("TutorialAutopilot");
}

} // namespace Crashmoor
