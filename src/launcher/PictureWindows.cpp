#include "launcher/PictureWindows.h"

#include "menus/FinishPanelUI.h"
#include "menus/LeagueRewardPanel.h"
#include "menus/PanelToggle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "uikit/NoConnectionWindow.h"

namespace Crashmoor {

bool PictureWindows::Knows(std::string_view name) {
    return name == "settings" || name == "league-reward" || name == "no-connection";
}

bool PictureWindows::Open(World& world, const std::string& name) {
    bool opened = false;
    if (name == "settings") {
        // The main menu's one panel toggle is its settings button.
        if (PanelToggle* toggle = world.FindObjectOfType<PanelToggle>()) {
            toggle->Open();
            opened = true;
        }
    } else if (name == "league-reward" || name == "no-connection") {
        // Both open over the finish panel, which is on screen only once the round is over.
        FinishPanelUI* finish = world.FindObjectOfType<FinishPanelUI>();
        if (finish && name == "league-reward") {
            if (LeagueRewardPanel* panel = finish->LeagueRewardPanel().Get()) {
                panel->Show();
                opened = true;
            }
        } else if (NoConnectionWindow* window = finish ? world.FindObjectOfType<NoConnectionWindow>(true) : nullptr) {
            window->Show();
            opened = true;
        }
    }
    if (!opened) Log::Info("--show " + name + ": the window is not on screen at this moment");
    return opened;
}

} // namespace Crashmoor
