#pragma once
// LeaguesListWindow: the menu's leagues window — the current league's header and its saved
// standings; the next button returns to the main menu.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "uikit/BasicMenuWindow.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class LeagueWindow;
class MenuLeagueRating;
class MenuWindowsManager;

class LeaguesListWindow : public BasicMenuWindow {
public:
    void Activate() override;
    void Button_Next();

    Ref<MenuLeagueRating> Rating() const { return _rating; }

    void Awake() override;

    static void Describe(Fields<LeaguesListWindow>& f);

private:
    Ref<MenuLeagueRating> _rating;
    Ref<LeagueWindow> _leagueWindow;
    Ref<MenuWindowsManager> _menuWindowsManager;
    Ref<Button> _nextButton;
    Subscription _nextClick;
};

} // namespace Crashmoor
