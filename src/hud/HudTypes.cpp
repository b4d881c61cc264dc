/*
 * Ties each HUD component class to the name that content uses for it, in one call that also
 * declares the HUD template as required. The names are plain strings, separate from the class
 * names: renaming a class leaves content working as long as its string here stays the same. A new
 * component needs both its include and its own line in RegisterHudTypes.
 */
#include "hud/HudTypes.h"

#include "platform/resources/Resources.h"
#include "hud/ActivateAlphaEffect.h"
#include "hud/ActivateScaleEffect.h"
#include "hud/CompactRatingPanel.h"
#include "hud/StartPrompt.h"
#include "hud/Counter.h"
#include "hud/DriverHpBar.h"
#include "hud/DriverMarker.h"
#include "hud/DriverMarkersPanel.h"
#include "hud/GameHudLoader.h"
#include "hud/HitAnnounceUI.h"
#include "hud/HPBar.h"
#include "hud/HudShape.h"
#include "hud/JumperUI.h"
#include "hud/KillCountUI.h"
#include "hud/LimitedRatingPanel.h"
#include "hud/MainIndicator.h"
#include "hud/NitroButtonEffect.h"
#include "hud/PlankedSplash.h"
#include "hud/PlankSplashAnimator.h"
#include "hud/Rotator.h"
#include "hud/RoundTimerUI.h"
#include "hud/SimpleSplash.h"
#include "hud/Speedometer.h"
#include "hud/SplashesManager.h"
#include "hud/UIRotatingDiapason.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

void RegisterHudTypes() {
    // The path comes from GameHudLoader's own constant, so a change there carries over to this
    // requirement.
    Resources::RequireTemplate(std::string(GameHudLoader::GAME_HUD_PATH), "the fight's HUD");
    ComponentRegistry::Register<ActivateAlphaEffect>("ActivateAlphaEffect");
    ComponentRegistry::Register<ActivateScaleEffect>("ActivateScaleEffect");
    // This is the string that content gives as "type", as in the example in HudShape.h.
    ComponentRegistry::Register<HudShape>("HudShape");
    ComponentRegistry::Register<GameHudLoader>("GameHudLoader");
    ComponentRegistry::Register<StartPrompt>("StartPrompt");
    // The round clock before the announcer and the splashes, which wait for it.
    ComponentRegistry::Register<RoundTimerUI>("RoundTimerUI");
    // Its StartSequence looks for a RoundTimerUI once before deciding whether to wait. If none is
    // found it goes straight on to listen for hits, without following extra time, so the clock has
    // to exist by then.
    ComponentRegistry::Register<HitAnnounceUI>("HitAnnounceUI");
    ComponentRegistry::Register<SimpleSplash>("SimpleSplash");
    ComponentRegistry::Register<PlankedSplash>("PlankedSplash");
    ComponentRegistry::Register<PlankSplashAnimator>("PlankSplashAnimator");
    ComponentRegistry::Register<SplashesManager>("SplashesManager");
    ComponentRegistry::Register<DriverMarkersPanel>("DriverMarkersPanel");
    ComponentRegistry::Register<DriverMarker>("DriverMarker");
    ComponentRegistry::Register<DriverHpBar>("DriverHpBar");
    ComponentRegistry::Register<HPBar>("HPBar");
    ComponentRegistry::Register<KillCountUI>("KillCountUI");
    ComponentRegistry::Register<Speedometer>("Speedometer");
    ComponentRegistry::Register<JumperUI>("JumperUI");
    ComponentRegistry::Register<NitroButtonEffect>("NitroButtonEffect");
    ComponentRegistry::Register<CompactRatingPanel>("CompactRatingPanel");
    ComponentRegistry::Register<LimitedRatingPanel>("LimitedRatingPanel");
    ComponentRegistry::Register<Rotator>("Rotator");
    ComponentRegistry::Register<UIRotatingDiapason>("UIRotatingDiapason");
    ComponentRegistry::Register<Counter>("Counter");
    ComponentRegistry::Register<MainIndicator>("MainIndicator");
}

} // namespace Crashmoor
