#pragma once
// MenuWindowsManager: the menu scene's window switcher and the start of every fight.
//
// One window is open at a time (MenuWindow): the main menu, the hangar or the leagues window;
// Inactive while a fight runs (and at the very first launch), when the menu's scene content
// (`_menuObjectsHost`: backdrop, menu camera, car on display) is hidden too.
//
// On creation it settles what an earlier run left behind, in this order: the very first
// launch goes straight into a fight; otherwise a round whose reward was never taken is paid
// (once, at its saved place) and the league stage advanced; a league whose last round is
// done pays its league reward and moves on; then the main menu opens.
//
// StartGame hides the windows, hands the session container the camera transition and starts
// the fight; while a fight is starting or running it does nothing, so a second press of Play
// (or a key and a press in the same frame) cannot start two. When the fight's session ends
// (the finish panel closes it) the main menu opens again.
//
// The developer coin key "m" adds TEST_COINS_PER_PRESS coins, only when `_useTestButtons` is
// set in the scene (off in the game's own menu). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "uikit/BasicMenuWindow.h"
#include "uikit/MenuWindow.h"

namespace Crashmoor {

template <class T>
class Fields;
class MenuUI;
class LeaguesListWindow;

class MenuWindowsManager : public Component {
public:
    static constexpr int TEST_COINS_PER_PRESS = 10000;

    // The menu of the current world, if there is one.
    static Ref<MenuWindowsManager> Current() { return s_current; }

    void ChangeWindow(MenuWindow window, bool check);
    void StartGame();
    void OnGameSessionEnded();

    bool IsGameScene() const { return _isGameScene; }
    MenuWindow CurrentWindow() const { return _currentWindow; }
    Ref<Crashmoor::MenuUI> MenuUI() const { return _menuUI; }
    // The hangar window (a menu window), or null.
    Ref<Component> HangarWindow() const { return _hangarWindow; }
    Ref<LeaguesListWindow> LeaguesList() const { return _leaguesListWindow; }
    bool UseTestButtons() const { return _useTestButtons; }
    void TEST_SetUseTestButtons(bool use) { _useTestButtons = use; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Fields<MenuWindowsManager>& f);

private:
    void SettleEarlierRun();
    void CloseWindow(MenuWindow window);
    void OpenWindow(MenuWindow window);
    void DeactivateAll();
    void FindHangar();
    bool SessionLive() const;

    bool _useTestButtons = false;
    Ref<GameObject> _cameraHost;
    Ref<GameObject> _carPoint;
    Ref<GameObject> _menuObjectsHost;
    Ref<Crashmoor::MenuUI> _menuUI;
    // The hangar: the scene's HangarWindow (found among the menu's children when not set),
    // or any other menu window standing in for it.
    Ref<Component> _hangarWindow;
    Subscription _hangarReturn;
    Ref<LeaguesListWindow> _leaguesListWindow;

    bool _subscribedToEndSession = false;
    Ref<Component> _subscribedContainer; // a new scene makes a new container
    Subscription _sessionEnded;
    MenuWindow _currentWindow = MenuWindow::Inactive;
    bool _isGameScene = false;

    static inline Ref<MenuWindowsManager> s_current;
};

} // namespace Crashmoor
