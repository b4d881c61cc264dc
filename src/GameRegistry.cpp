/*
 * Runs the registration function of each subsystem in a fixed order, with engine types and game
 * layers ahead of the game's own types. It keeps no state and has no guard against a second call,
 * so a repeat runs every registration again and relies on those functions to tolerate it. A
 * subsystem left out of the list is not registered here.
 */
#include "GameTypes.h"

#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "common/GameLayers.h"
#include "damage/DamageTypes.h"
#include "drivers/DriverTypes.h"
#include "garage/GarageTypes.h"
#include "garage/HangarTypes.h"
#include "hud/HudTypes.h"
#include "menus/MenuTypes.h"
#include "platform/EngineTypes.h"
#include "progress/ProgressTypes.h"
#include "session/ArenaTypes.h"
#include "session/SessionTypes.h"
#include "tutorial/TutorialTypes.h"
#include "vehicle/BoosterTypes.h"
#include "vehicle/VehicleTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterGameLayers();
    // Each game subsystem adds its registration call here as it arrives.
    RegisterSessionTypes();
    RegisterDamageTypes();
    RegisterProgressTypes();
    RegisterGarageTypes();
    RegisterArenaTypes();
    RegisterVehicleTypes();
    RegisterDriverTypes();
    RegisterBoosterTypes();
    RegisterCameraTypes();
    RegisterAudioTypes();
    RegisterHangarTypes();
    RegisterTutorialTypes();
    RegisterHudTypes();
    RegisterMenuTypes();
}

} // namespace Crashmoor
