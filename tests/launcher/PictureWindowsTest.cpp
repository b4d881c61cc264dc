// The windows a screenshot can ask for by name open as the game opens them, and only once
// they can be on screen: the settings over the main menu, the league reward panel and the
// no-connection window over a finished round's completion window.
#include "launcher/PictureWindows.h"
#include "menus/MenuTestKit.h"
#include "menus/PanelToggle.h"
#include "menus/UIPanelsSwitch.h"
#include "uikit/NoConnectionWindow.h"

namespace Crashmoor::Testing {
namespace {

class PictureWindowsTest : public MenuTest {};

TEST_F(PictureWindowsTest, EachWindowOpensWhenItCanBeOnScreen) {
    EXPECT_FALSE(PictureWindows::Knows("garage"));
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const UIPanelsSwitch* settings = world->FindObjectOfType<UIPanelsSwitch>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->GetGameObject().ActiveInHierarchy());
    // No round is over yet: neither of the completion window's panels can open.
    EXPECT_FALSE(PictureWindows::Open(*world, "league-reward"));
    EXPECT_FALSE(PictureWindows::Open(*world, "no-connection"));
    EXPECT_TRUE(PictureWindows::Open(*world, "settings"));
    EXPECT_TRUE(settings->GetGameObject().ActiveInHierarchy());

    world->FindObjectOfType<PanelToggle>()->Close();
    menu->StartGame();
    EndRoundNow();
    EXPECT_FALSE(PictureWindows::Open(*world, "settings")) << "the main menu is put away during a fight";
    ASSERT_NE(RewardPanel(), nullptr);
    EXPECT_TRUE(PictureWindows::Open(*world, "league-reward"));
    EXPECT_TRUE(RewardPanel()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(PictureWindows::Open(*world, "no-connection"));
    const NoConnectionWindow* offline = world->FindObjectOfType<NoConnectionWindow>(true);
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(offline->IsOpen());
}

} // namespace
} // namespace Crashmoor::Testing
