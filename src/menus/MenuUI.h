#pragma once
// MenuUI: the main menu — the player's car on display with its parameters, the current
// league's header and standings, the coin counter and the buttons Play, Hangar and Leagues.
//
// Activate refreshes what it shows (car, parameters, league, standings) before it is seen and
// starts the menu music; Deactivate hides the car on display too. The car viewer and the car
// parameters window (with the upgrade shops beside it) come from the garage; either may be
// absent.
//
// Buttons: `_playButton` starts a fight (MenuWindowsManager::StartGame), `_hangarButton`
// opens the hangar, `_leaguesButton` the leagues window.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "uikit/BasicMenuWindow.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class CarParametersWindow;
class CarViewer;
class ILeagueDataContainer;
class LeagueWindow;
class IRatingWindow;
class MenuWindowsManager;
class CarViewer;
class CarParametersWindow;

class MenuUI : public BasicMenuWindow {
public:
    void Activate() override;
    void Deactivate() override;
    virtual void RefreshLeagueWindow();
    void HandleLeagueSettings(int leagueIndex);

    void Button_Play();
    void Button_Hangar();
    void Button_Leagues();

    const std::shared_ptr<ILeagueDataContainer>& ShownLeague() const { return _leagueSettings; }
    // The standings shown beside the league header (any rating view), or null.
    IRatingWindow* RatingWindow() const;

    void Awake() override;
    void Start() override;

    static void Describe(Fields<MenuUI>& f);

protected:
    template <class S>
    static void DescribeBase(Fields<S>& f);
    void BindButtons();
    MenuWindowsManager* Manager();

    Ref<LeagueWindow> _leagueWindow;
    Ref<Component> _leagueRatingScript; // an IRatingWindow
    // Garage pieces: the car on display and the car's parameters.
    Ref<CarViewer> _carViewer;
    Ref<CarParametersWindow> _carParametersWindow;
    Ref<Button> _playButton;
    Ref<Button> _hangarButton;
    Ref<Button> _leaguesButton;
    std::shared_ptr<ILeagueDataContainer> _leagueSettings;
    Ref<MenuWindowsManager> _menuWindowManager;

private:
    Subscription _play, _hangar, _leagues;
};

} // namespace Crashmoor
