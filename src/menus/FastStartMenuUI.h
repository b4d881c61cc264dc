#pragma once
// FastStartMenuUI: the main menu of the menu scene "Menu_immediateStart", with the current
// league's arena standing behind it as the backdrop. The arena is loaded under `_sceneHost`
// when the menu first shows a league and replaced only when the saved league number changes
// (a new league may be played in another arena). It is part of the menu's scene content, so
// it is hidden with the menu while a fight runs.

#include "menus/MenuUI.h"

namespace Crashmoor {

class FastStartMenuUI : public MenuUI {
public:
    void RefreshLeagueWindow() override;
    void Start() override;

    int ShowingLeagueIndex() const { return _showingLeagueIndex; }
    Ref<GameObject> Backdrop() const { return _level; }

    static void Describe(Fields<FastStartMenuUI>& f);

private:
    Ref<GameObject> _sceneHost;
    int _showingLeagueIndex = -1;
    Ref<GameObject> _level;
    bool _levelShown = false;
};

} // namespace Crashmoor
