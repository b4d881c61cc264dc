// The garage's pieces in the menu scene: the main menu shows the car in use and its upgrade
// shops, its Hangar button opens the hangar on that car, and the hangar's back button
// returns to the main menu, which then shows the car chosen.
#include "garage/CarParametersWindow.h"
#include "garage/CarViewer.h"
#include "garage/HangarWindow.h"
#include "garage/UpgradeWindow.h"
#include "menus/MenuTestKit.h"
#include "menus/MenuUI.h"
#include "platform/ui/Text.h"
#include "vehicle/CarSettings.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

using HangarInMenu = MenuTest;

TEST_F(HangarInMenu, TheMenuShowsTheCarInUseAndTheHangarComesAndGoes) {
    FreshGame();
    NotFirstLaunch();
    MenuWindowsManager* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    auto* viewer = world->FindObjectOfType<CarViewer>();
    ASSERT_TRUE(viewer) << "the main menu shows the car in use";
    EXPECT_EQ(viewer->ShownCarType(), Saves::LoadPlayerCarType());
    EXPECT_EQ(world->FindObjectsOfType<UpgradeWindow>().size(), 3u);
    auto* parameters = menu->MenuUI()->GetGameObject().GetComponentInChildren<CarParametersWindow>();
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->ShowingCarType(), Saves::LoadPlayerCarType());

    menu->MenuUI()->Button_Hangar();
    Frames(1);
    auto* hangar = dynamic_cast<HangarWindow*>(menu->HangarWindow().Get());
    ASSERT_TRUE(hangar) << "the menu's hangar is the garage's own window";
    EXPECT_TRUE(hangar->GetGameObject().IsLive());
    EXPECT_EQ(hangar->PlayerCarIndex(), hangar->ViewingArrayIndex());
    EXPECT_FALSE(viewer->GetGameObject().ActiveSelf()) << "the main menu's car hides";

    // Choose another bought-for-free car: none; buy the next one for its price.
    hangar->SwipeRight();
    Frames(70);
    const auto& entry = hangar->CarsList()[static_cast<size_t>(hangar->ViewingArrayIndex())];
    Saves::AddCoins(entry.Cost);
    hangar->Button_Use();
    ASSERT_EQ(Saves::LoadPlayerCarType(), entry.CarType);
    hangar->Button_Return();
    Frames(1);
    EXPECT_EQ(menu->CurrentWindow(), MenuWindow::Main);
    EXPECT_FALSE(hangar->_carViewObject->ActiveSelf());
    EXPECT_EQ(viewer->ShownCarType(), entry.CarType);
    EXPECT_EQ(parameters->ShowingCarType(), entry.CarType);
    auto settings = CarSettings::LoadCarSettings(entry.CarType);
    ASSERT_TRUE(settings);
    EXPECT_EQ(parameters->_carNameLabel->GetText(), settings->CarName());
}

} // namespace
} // namespace Crashmoor::Testing
