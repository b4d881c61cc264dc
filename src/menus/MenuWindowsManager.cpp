/*
 * Each change of menu window runs through ChangeWindow, which closes the window recorded in
 * _currentWindow, records the new one and opens it. Awake picks the first window, the start and
 * end of a fight pick later ones, and the hangar's return event leads back to the main menu.
 * StartGame and OnGameSessionEnded are the two ends of a fight: the first hides the menu and
 * starts the session, the second is called back through the container's event. _isGameScene is set
 * and cleared along that path.
 */
#include "menus/MenuWindowsManager.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "garage/HangarWindow.h"
#include "menus/LeaguesListWindow.h"
#include "menus/MenuUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"
#include "session/GameSessionContainer.h"

namespace Crashmoor {
namespace {

// Opens or closes a menu window of either kind the scene may hold.
void Show(const Ref<Component>& window, bool shown) {
    // An empty reference falls through both branches, so callers need no check of their own. A
    // component that is not a BasicMenuWindow has no Activate to call, so its whole object is
    // switched instead.
    Component* c = window.Get();
    if (auto* menuWindow = dynamic_cast<BasicMenuWindow*>(c)) {
        if (shown) menuWindow->Activate();
        else menuWindow->Deactivate();
    } else if (c) {
        c->GetGameObject().SetActive(shown);
    }
}

} // namespace

void MenuWindowsManager::Describe(Fields<MenuWindowsManager>& f) {
    CM_FIELD(f, _useTestButtons);
    CM_FIELD(f, _cameraHost);
    CM_FIELD(f, _carPoint);
    CM_FIELD(f, _menuObjectsHost);
    CM_FIELD(f, _menuUI);
    CM_FIELD(f, _hangarWindow);
    CM_FIELD(f, _leaguesListWindow);
}

void MenuWindowsManager::FindHangar() {
    if (!_hangarWindow) _hangarWindow = Ref<Component>(GetGameObject().GetComponentInChildren<Crashmoor::HangarWindow>(true));
    // Only a real HangarWindow offers the return event; another component in its place gets no
    // subscription here.
    if (auto* hangar = dynamic_cast<Crashmoor::HangarWindow*>(_hangarWindow.Get()))
        _hangarReturn = hangar->OnReturnEvent.Subscribe([this] { ChangeWindow(MenuWindow::Main, true); });
}

void MenuWindowsManager::Awake() {
    s_current = this;
    _isGameScene = false;
    AnalyticsManager::EnsureExists();
    if (Ref<AdsManager> ads = AdsManager::Instance()) ads->Initialize();
    FindHangar();
    if (Saves::IsFirstLaunch()) {
        // _currentWindow already starts as Inactive, so with the check on this call would return
        // at once and leave the scene content showing. Passing false forces the close and open
        // steps, which end with the host hidden.
        ChangeWindow(MenuWindow::Inactive, false);
        StartGame();
        return;
    }
    SettleEarlierRun();
    ChangeWindow(MenuWindow::Main, true);
}

void MenuWindowsManager::SettleEarlierRun() {
    const auto league = Saves::GetCurrentLeague();
    if (!league) return;
    // The call below fills in the place, which the reward then uses.
    int place = 0;
    if (!Saves::IsPlayerRewardClaimed(place)) {
        league->ApplyPlayerRoundReward(place, 1);
        Saves::IncreaseLeagueStage();
        Log::Info("unclaimed reward");
    }
    // Read after the stage step above, so a round paid just now can also finish its league. With 5
    // rounds, an index of 5 or more counts as finished.
    if (Saves::LoadRoundIndex() >= league->RoundsCount()) {
        league->ApplyPlayerLeagueReward();
        Saves::IncreaseLeagueIndex();
        Log::Info("league up");
    }
}

void MenuWindowsManager::OnDestroy() {
    // A newer manager may already have registered itself in its own Awake; its registration must
    // survive the end of this one.
    if (s_current.Get() == this) s_current.Reset();
}

void MenuWindowsManager::Update() {
    if (_useTestButtons && Input::GetKeyDown(KeyCode::M)) Saves::AddCoins(TEST_COINS_PER_PRESS);
}

void MenuWindowsManager::DeactivateAll() {
    if (_menuUI) _menuUI->Deactivate();
    Show(_hangarWindow, false);
    if (_leaguesListWindow) _leaguesListWindow->Deactivate();
}

void MenuWindowsManager::CloseWindow(MenuWindow window) {
    switch (window) {
    case MenuWindow::Inactive:
        // The host comes back before the windows are closed, and OpenWindow hides it only after
        // closing them, so in both places the windows are told to close while the host is active.
        if (GameObject* host = _menuObjectsHost.Get()) host->SetActive(true);
        DeactivateAll();
        break;
    case MenuWindow::Main:
        if (_menuUI) _menuUI->Deactivate();
        break;
    case MenuWindow::Hangar:
        Show(_hangarWindow, false);
        break;
    case MenuWindow::LeaguesList:
        if (_leaguesListWindow) _leaguesListWindow->Deactivate();
        break;
    }
}

void MenuWindowsManager::OpenWindow(MenuWindow window) {
    switch (window) {
    case MenuWindow::Inactive:
        DeactivateAll();
        if (GameObject* host = _menuObjectsHost.Get()) host->SetActive(false);
        break;
    case MenuWindow::Main:
        if (_menuUI) _menuUI->Activate();
        break;
    case MenuWindow::Hangar:
        Show(_hangarWindow, true);
        break;
    case MenuWindow::LeaguesList:
        if (_leaguesListWindow) _leaguesListWindow->Activate();
        break;
    }
}

void MenuWindowsManager::ChangeWindow(MenuWindow window, bool check) {
    // With check set, asking for Main while Main is open does nothing; without it the window is
    // closed and opened again.
    if (window == _currentWindow && check) return;
    CloseWindow(_currentWindow);
    // Recorded before opening, so code that runs during the opening and reads CurrentWindow() or
    // changes the window again sees the new one.
    _currentWindow = window;
    OpenWindow(window);
}

bool MenuWindowsManager::SessionLive() const {
    const Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    return container && container->GameSessionObject();
}

void MenuWindowsManager::StartGame() {
    // A fight that is starting or running is not started again.
    if (SessionLive()) return;
    StopAllRoutines();
    ChangeWindow(MenuWindow::Inactive, true);
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    if (!container) return;
    // One subscription per container: a second fight on the same container keeps the first
    // subscription, since another would report each end twice.
    if (!_subscribedToEndSession || _subscribedContainer.Get() != container.Get()) {
        _subscribedToEndSession = true;
        _subscribedContainer = Ref<Component>(container.Get());
        _sessionEnded = container->OnSessionEndedEvent.Subscribe([this] { OnGameSessionEnded(); });
    }
    // Set before the session starts, so code that runs during the start already reads
    // IsGameScene() as true; the failure branch below takes it back.
    _isGameScene = true;
    if (_cameraHost && _carPoint) container->WriteCameraTransitionData(_cameraHost->GetTransform(), _carPoint->GetTransform());
    container->StartGameSession();
    if (!container->GameSessionObject()) {
        // No fight could be made (missing content): the menu stays usable.
        _isGameScene = false;
        ChangeWindow(MenuWindow::Main, true);
    }
}

void MenuWindowsManager::OnGameSessionEnded() {
    _isGameScene = false;
    ChangeWindow(MenuWindow::Main, true);
}

} // namespace Crashmoor
