/*
 * Ties each UI component type to the string it is registered under in ComponentRegistry, in a
 * single call.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoleMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualJoystick.h"

namespace Crashmoor {

void RegisterUiTypes() {
    // The string is a key separate from the C++ class name: renaming a class leaves it alone,
    // while editing the string changes the name that content must use. A new UI component needs
    // its own line here.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<HoleMask>("HoleMask");
    ComponentRegistry::Register<VirtualJoystick>("VirtualJoystick");
    ComponentRegistry::Register<JoystickView>("JoystickView");
}

} // namespace Crashmoor
