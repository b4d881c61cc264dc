/*
 * Fills the main menu from the saves and passes its button presses to the window manager. Start
 * and Activate both go through the virtual RefreshLeagueWindow, so a derived menu can add to the
 * refresh, and HandleLeagueSettings then fills the header and standings from one loaded league.
 * The linked pieces are checked before use, so a menu without some of them still works.
 */
#include "menus/MenuUI.h"

#include "garage/CarParametersWindow.h"
#include "garage/CarViewer.h"

#include "audio/AudioManager.h"
#include "garage/CarParametersWindow.h"
#include "garage/CarViewer.h"
#include "menus/FastStartMenuUI.h"
#include "menus/LeagueWindow.h"
#include "menus/MenuWindowsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"
#include "uikit/IRatingWindow.h"

namespace Crashmoor {

// Shared by both Describe functions below, so the derived menu reads the same base fields before
// its own.
template <class S>
void MenuUI::DescribeBase(Fields<S>& f) {
    CM_FIELD(f, _leagueWindow);
    CM_FIELD(f, _leagueRatingScript);
    CM_FIELD(f, _carViewer);
    CM_FIELD(f, _carParametersWindow);
    CM_FIELD(f, _playButton);
    CM_FIELD(f, _hangarButton);
    CM_FIELD(f, _leaguesButton);
    CM_FIELD(f, _menuWindowManager);
}

void MenuUI::Describe(Fields<MenuUI>& f) { DescribeBase(f); }

// The fast-start menu's fields are described here, beside its base's.
void FastStartMenuUI::Describe(Fields<FastStartMenuUI>& f) {
    DescribeBase(f);
    CM_FIELD(f, _sceneHost);
}

// The field holds a plain Component, so the interface is found by a run-time cast; an empty field
// or a component of another kind gives null.
IRatingWindow* MenuUI::RatingWindow() const { return dynamic_cast<IRatingWindow*>(_leagueRatingScript.Get()); }

MenuWindowsManager* MenuUI::Manager() {
    // The search runs while the reference is empty, and its result is kept for later calls.
    if (!_menuWindowManager) _menuWindowManager = GetWorld().FindObjectOfType<MenuWindowsManager>(true);
    return _menuWindowManager.Get();
}

void MenuUI::BindButtons() {
    // The Active check lets this run again without a second subscription, which would make one
    // press act twice.
    if (Button* b = _playButton.Get(); b && !_play.Active()) _play = b->OnClickEvent.Subscribe([this] { Button_Play(); });
    if (Button* b = _hangarButton.Get(); b && !_hangar.Active())
        _hangar = b->OnClickEvent.Subscribe([this] { Button_Hangar(); });
    if (Button* b = _leaguesButton.Get(); b && !_leagues.Active())
        _leagues = b->OnClickEvent.Subscribe([this] { Button_Leagues(); });
}

void MenuUI::Awake() { BindButtons(); }

void MenuUI::Start() {
    Manager();
    RefreshLeagueWindow();
    if (CarParametersWindow* parameters = _carParametersWindow.Get()) parameters->ShowCar(Saves::LoadPlayerCarType());
}

void MenuUI::HandleLeagueSettings(int leagueIndex) {
    std::shared_ptr<ILeagueDataContainer> settings = LeagueSettings::LoadLeague(leagueIndex);
    // Stored even when loading fails, so ShownLeague is then null while the header and standings
    // keep their earlier contents.
    _leagueSettings = settings;
    if (!settings) return;
    if (LeagueWindow* header = _leagueWindow.Get()) header->Fill(*settings);
    if (IRatingWindow* rating = RatingWindow()) rating->Fill(*settings);
}

void MenuUI::RefreshLeagueWindow() { HandleLeagueSettings(Saves::LoadCurrentLeagueNumber()); }

void MenuUI::Activate() {
    if (CarViewer* viewer = _carViewer.Get()) viewer->ShowPlayerCar();
    if (CarParametersWindow* parameters = _carParametersWindow.Get()) parameters->ShowCar(Saves::LoadPlayerCarType());
    RefreshLeagueWindow();
    BasicMenuWindow::Activate();
    AudioManager::PlayMusic(MusicType::Menu);
}

void MenuUI::Deactivate() {
    // The car on display is a separate object, so it has to be switched off apart from the window.
    if (CarViewer* viewer = _carViewer.Get()) viewer->GetGameObject().SetActive(false);
    BasicMenuWindow::Deactivate();
}

void MenuUI::Button_Play() {
    if (MenuWindowsManager* manager = Manager()) manager->StartGame();
}

void MenuUI::Button_Hangar() {
    if (MenuWindowsManager* manager = Manager()) manager->ChangeWindow(MenuWindow::Hangar, true);
}

void MenuUI::Button_Leagues() {
    if (MenuWindowsManager* manager = Manager()) manager->ChangeWindow(MenuWindow::LeaguesList, true);
}

} // namespace Crashmoor
