#include "launcher/GameTypes.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "carsound/CarSoundTypes.h"
#include "common/GameLayers.h"
#include "damage/DamageTypes.h"
#include "devtools/DevToolsTypes.h"
#include "drivers/DriverTypes.h"
#include "effects/EffectsTypes.h"
#include "fight/FightTypes.h"
#include "gadgets/GadgetTypes.h"
#include "garage/HangarTypes.h"
#include "hud/HudTypes.h"
#include "menus/MenuTypes.h"
#include "paint/PaintTypes.h"
#include "platform/EngineTypes.h"
#include "progress/ProgressTypes.h"
#include "scoring/ScoringTypes.h"
#include "session/ArenaTypes.h"
#include "session/SessionTypes.h"
#include "tutorial/TutorialTypes.h"
#include "uikit/UiKitTypes.h"
#include "vehicle/BoosterTypes.h"
#include "vehicle/VehicleTypes.h"

namespace Crashmoor {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterGameLayers();
    // Each game subsystem adds its registration call here as it arrives. The order is the
    // order in which car models get their fitted pieces (CarController::AddModelFitter):
    // health (damage), then engine sound (carsound), then the anti-stuck watch (gadgets).
    RegisterSessionTypes();
    RegisterDamageTypes();
    RegisterProgressTypes();
    RegisterScoringTypes();
    RegisterPaintTypes();
    RegisterArenaTypes();
    RegisterVehicleTypes();
    RegisterDriverTypes();
    RegisterBoosterTypes();
    RegisterCameraTypes();
    RegisterAudioTypes();
    RegisterCarSoundTypes();
    RegisterHangarTypes();
    RegisterTutorialTypes();
    RegisterHudTypes();
    RegisterEffectsTypes();
    RegisterUiKitTypes();
    RegisterMenuTypes();
    RegisterGadgetsTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    RegisterDevToolsTypes();
    RegisterFightTypes();
}

} // namespace Crashmoor
