/*
 * Registers the driver components under the names that content uses, declares the two layout
 * templates the input module loads, and tells the sound service where the player is.
 */
#include "drivers/DriverTypes.h"

#include "audio/AudioManager.h"
#include "drivers/BotController.h"
#include "drivers/ButtonZone.h"
#include "drivers/ControlLayoutChoice.h"
#include "drivers/ControlsUI.h"
#include "drivers/DesktopControls.h"
#include "drivers/HoldButton.h"
#include "drivers/InputModule.h"
#include "drivers/InputModule_Keyboard.h"
#include "drivers/InputSwitch.h"
#include "drivers/JoystickInput.h"
#include "drivers/LeagueDriversSpawner.h"
#include "drivers/PlayerController.h"
#include "drivers/RestartScript.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void RegisterDriverTypes() {
    // Both paths come from InputModule, whose FindOrCreateLayout loads the templates by the same
    // constants, so the requirement and the load cannot drift apart.
    Resources::RequireTemplate(std::string(InputModule::CONTROLS_UI_PATH), "the player's buttons on the screen");
    Resources::RequireTemplate(std::string(InputModule::JOYSTICK_CONTROLS_PATH), "the player's joystick on the screen");
    // The string, not the C++ class name, is what content refers to; changing one means changing
    // the content that names it.
    ComponentRegistry::Register<InputModule>("InputModule");
    ComponentRegistry::Register<ControlsUI>("ControlsUI");
    ComponentRegistry::Register<ButtonZone>("ButtonZone");
    ComponentRegistry::Register<HoldButton>("HoldButton");
    ComponentRegistry::Register<JoystickInput>("JoystickInput");
    ComponentRegistry::Register<InputModule_Keyboard>("InputModule_Keyboard");
    ComponentRegistry::Register<DesktopControls>("DesktopControls");
    ComponentRegistry::Register<InputSwitch>("InputSwitch");
    ComponentRegistry::Register<ControlLayoutChoice>("ControlLayoutChoice");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<BotController>("BotController");
    ComponentRegistry::Register<RestartScript>("RestartScript");
    ComponentRegistry::Register<LeagueDriversSpawner>("LeagueDriversSpawner");
    // The sound service hears effects near the player's driver.
    AudioManager::SetPlayerLocator([]() -> std::optional<Vector3> {
        // The player is looked up at each call rather than captured, so a new fight's driver is
        // found without setting the locator again. With no driver the result is empty.
        if (Ref<PlayerController> player = PlayerController::Current()) return player->Position();
        return std::nullopt;
    });
}

} // namespace Crashmoor
