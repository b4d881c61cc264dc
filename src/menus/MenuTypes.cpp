/*
 * Ties the menu's component classes to the names content uses for them, and declares the two scene
 * templates the game requires. It keeps no state of its own: everything goes into
 * ComponentRegistry and Resources. The strings are the link to content, so renaming one here means
 * changing the content that uses it as well.
 */
#include "menus/MenuTypes.h"

#include "menus/CoinsTracker.h"
#include "menus/ControlsTypeChoice.h"
#include "menus/FastStartMenuUI.h"
#include "menus/FinishPanelUI.h"
#include "menus/GameSceneStart.h"
#include "menus/HideAfter.h"
#include "menus/LeagueRewardPanel.h"
#include "menus/LeaguesListWindow.h"
#include "menus/LeagueWindow.h"
#include "menus/MenuLeagueRating.h"
#include "menus/MenuUI.h"
#include "menus/MenuWindowsManager.h"
#include "menus/PanelToggle.h"
#include "menus/RatingWindow.h"
#include "menus/RewardWindow.h"
#include "menus/SuicideRewardFiller.h"
#include "menus/UIContentFitter.h"
#include "menus/UIPanelsSwitch.h"
#include "menus/WindowsManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void RegisterMenuTypes() {
    // The menu's switcher settles an earlier run before any window of the scene wakes.
    ComponentRegistry::Register<MenuWindowsManager>("MenuWindowsManager", -50);
    // From here on no order is passed, so these types take the registry's default instead of the
    // switcher's -50.
    ComponentRegistry::Register<MenuUI>("MenuUI");
    ComponentRegistry::Register<FastStartMenuUI>("FastStartMenuUI");
    ComponentRegistry::Register<LeaguesListWindow>("LeaguesListWindow");
    ComponentRegistry::Register<LeagueWindow>("LeagueWindow");
    ComponentRegistry::Register<MenuLeagueRating>("MenuLeagueRating");
    // RatingWindow builds on MenuLeagueRating but has its own entry and its own Describe, so
    // content can name either list.
    ComponentRegistry::Register<RatingWindow>("RatingWindow");
    ComponentRegistry::Register<LeagueRewardPanel>("LeagueRewardPanel");
    ComponentRegistry::Register<CoinsTracker>("CoinsTracker");
    ComponentRegistry::Register<UIPanelsSwitch>("UIPanelsSwitch");
    ComponentRegistry::Register<UIContentFitter>("UIContentFitter");
    ComponentRegistry::Register<ControlsTypeChoice>("ControlsTypeChoice");
    ComponentRegistry::Register<WindowsManager>("WindowsManager");
    ComponentRegistry::Register<FinishPanelUI>("FinishPanelUI");
    ComponentRegistry::Register<RewardWindow>("RewardWindow");
    ComponentRegistry::Register<SuicideRewardFiller>("SuicideRewardFiller");
    ComponentRegistry::Register<HideAfter>("HideAfter");
    ComponentRegistry::Register<GameSceneStart>("GameSceneStart");
    ComponentRegistry::Register<PanelToggle>("PanelToggle");
    // MenuBackButton has no header of its own name; its declaration comes in through one of the
    // menu headers included above.
    ComponentRegistry::Register<MenuBackButton>("MenuBackButton");
    // The path names the template; the second text says in words what it holds. Both scenes are
    // listed because either can stand alone: the menu with its backdrop, or a fight without a
    // menu.
    Resources::RequireTemplate("Scenes/Menu_immediateStart", "the menu scene: main menu, hangar, leagues, backdrop");
    Resources::RequireTemplate("Scenes/Main", "the game scene: a fight with no menu around it");
}

} // namespace Crashmoor
