/*
 * Fills the leagues window from the save and leads back to the main menu. Activate gives the same
 * league object to the standings and the header; Button_Next leaves the change of window to the
 * MenuWindowsManager, found in the world when no reference is set.
 */
#include "menus/LeaguesListWindow.h"

#include "menus/LeagueWindow.h"
#include "menus/MenuLeagueRating.h"
#include "menus/MenuWindowsManager.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "progress/Saves.h"

namespace Crashmoor {

void LeaguesListWindow::Describe(Fields<LeaguesListWindow>& f) {
    CM_FIELD(f, _rating);
    CM_FIELD(f, _leagueWindow);
    CM_FIELD(f, _menuWindowsManager);
    CM_FIELD(f, _nextButton);
}

void LeaguesListWindow::Awake() {
    if (!_menuWindowsManager) _menuWindowsManager = GetWorld().FindObjectOfType<MenuWindowsManager>(true);
    if (Button* b = _nextButton.Get(); b && !_nextClick.Active()) _nextClick = b->OnClickEvent.Subscribe([this] { Button_Next(); });
}

void LeaguesListWindow::Activate() {
    if (const auto league = Saves::GetCurrentLeague()) {
        if (MenuLeagueRating* rating = _rating.Get()) rating->Fill(*league);
        if (LeagueWindow* header = _leagueWindow.Get()) header->Fill(*league);
    }
    // Comes last so the window opens with its contents already filled; with no current league it
    // still opens, showing what it held before.
    BasicMenuWindow::Activate();
}

void LeaguesListWindow::Button_Next() {
    // Tried again here in case Awake found no manager.
    if (!_menuWindowsManager) _menuWindowsManager = GetWorld().FindObjectOfType<MenuWindowsManager>(true);
    if (MenuWindowsManager* manager = _menuWindowsManager.Get()) manager->ChangeWindow(MenuWindow::Main, true);
}

} // namespace Crashmoor
