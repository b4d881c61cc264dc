// Developer tools: off (hidden and inert) in a normal run, on with --dev-tools; the ad-keys
// button's label and its banner; the device identifier; the self-hiding Disabler.
#include "ads/AdsTestKit.h"
#include "devtools/DeviceIDDisplay.h"
#include "devtools/DevTools.h"
#include "devtools/Disabler.h"
#include "devtools/TEST_enableRealKeys.h"
#include "devtools/TEST_endSession.h"
#include "devtools/TEST_infiniteLevel.h"
#include "devtools/TEST_PlayerParametersWindow.h"
#include "drivers/DriversTestKit.h"
#include "launcher/CommandLine.h"
#include "platform/app/Clipboard.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "session/RoundTimer.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class DevToolsTest : public AdsTest {
protected:
    // The switch is global and outlives the fixture. Turning it off in the destructor covers tests
    // that leave early through an ASSERT too, so a later test that counts on the switch being off
    // does not depend on the running order.
    ~DevToolsTest() override { DevTools::SetEnabled(false); }
};

TEST(DevToolsSwitch, OnlyTheCommandLineTurnsThemOn) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({}, error).devTools);
    // Parsing only reports the flag in its result. The last check of this test shows that the
    // switch itself is still off after this call.
    EXPECT_TRUE(CommandLine::Parse({"--dev-tools"}, error).devTools);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_NE(CommandLine::Usage().find("--dev-tools"), std::string::npos);
    EXPECT_FALSE(DevTools::Enabled()) << "off in a normal run";
}

TEST_F(DevToolsTest, PanelIsHiddenAndInertWithoutTheSwitch) {
    AdsManager* ads = MakeManager();
    GameObject* panel = DevTools::BuildPanel(*world);
    Frames(2);
    // The true argument takes in inactive objects as well, which the hidden tools are here.
    for (auto* tool : world->FindObjectsOfType<TEST_enableRealKeys>(true)) {
        EXPECT_FALSE(tool->GetGameObject().ActiveSelf());
        // The handler is called directly, as a hidden button could not be pressed. Its effect is
        // judged at the end of the test, where the manager must still be uninitialised.
        tool->BUTTON();
    }
    for (auto* tool : world->FindObjectsOfType<DeviceIDDisplay>(true)) {
        EXPECT_FALSE(tool->GetGameObject().ActiveSelf());
        EXPECT_TRUE(tool->id.empty()) << "the device id is not shown";
    }
    auto* endSession = panel->GetComponent<TEST_endSession>();
    ASSERT_TRUE(endSession);
    // This tool sits on the panel object itself, so the checks look at its component and at the
    // object holding its buttons.
    EXPECT_FALSE(endSession->Enabled());
    EXPECT_FALSE(endSession->_buttons->ActiveSelf());
    endSession->Button_PrepareAds();
    EXPECT_EQ(AdNetworks::First().CountCalls("create", AdKind::Banner), 0u);
    EXPECT_FALSE(ads->IsInitialized()) << "the ad-keys button did nothing";
}

TEST_F(DevToolsTest, InfiniteLevelDoesNothingWithoutTheSwitch) {
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->StartGameSession();
    Ref<GameObject> session = container->GameSessionObject();
    auto* infinite = session->AddComponent<TEST_infiniteLevel>();
    // As long as the two waits of the next test together (0.5 + 1.0 s). There the clock has
    // stopped by then, so a clock still running here is due to the switch and not to a wait that
    // was too short.
    Seconds(1.5);
    EXPECT_FALSE(infinite->Enabled());
    auto* timer = world->FindObjectOfType<RoundTimer>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->Enabled()) << "the round still ends by time";
}

TEST_F(DevToolsTest, InfiniteLevelStopsTheRoundClockWithTheSwitch) {
    DevTools::SetEnabled(true);
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->StartGameSession();
    auto* infinite = container->GameSessionObject()->AddComponent<TEST_infiniteLevel>();
    infinite->_damageMultiplier = 1.0f;
    // Brackets the moment the clock stops: still running at 0.5 s, stopped by 1.5 s.
    Seconds(0.5);
    auto* timer = world->FindObjectOfType<RoundTimer>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->Enabled());
    Seconds(1.0);
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(DevToolsTest, AdKeysButtonSaysWhatItDoesAndShowsOneProductionBanner) {
    DevTools::SetEnabled(true);
    // Set before the manager and the panel are built. The banner's unit id is compared with it
    // below.
    keys->_devToolsBannerKey = "ca-app-pub-2222222222222222/2000000001";
    MakeManager();
    GameObject* panel = DevTools::BuildPanel(*world);
    Frames(1);
    auto* button = panel->GetComponentInChildren<TEST_enableRealKeys>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->_text->GetText(), TEST_enableRealKeys::LABEL_TEST);
    button->SetVisual(true);
    EXPECT_EQ(button->_text->GetText(), TEST_enableRealKeys::LABEL_REAL);
    EXPECT_NE(std::string(TEST_enableRealKeys::LABEL_TEST).find("BANNER"), std::string::npos);

    // MakeManager alone leaves the ads uninitialised, as the test without the switch shows, so it
    // is this press that initialises them.
    button->BUTTON();
    ASSERT_TRUE(AdsManager::Current()->IsInitialized());
    // Held across the second press, so that the old banner can still be asked whether it was
    // destroyed and be compared with the new one.
    auto first = button->TestBanner();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->UnitId(), keys->_devToolsBannerKey);
    EXPECT_EQ(first->Position(), AdPosition::Centre);
    button->BUTTON();
    EXPECT_TRUE(first->IsDestroyed()) << "the earlier test banner is replaced";
    EXPECT_NE(button->TestBanner(), first);
}

TEST_F(DevToolsTest, EndSessionButtonsFollowTheFight) {
    DevTools::SetEnabled(true);
    MakeManager();
    GameObject* panel = DevTools::BuildPanel(*world);
    Frames(1);
    auto* end = panel->GetComponent<TEST_endSession>();
    EXPECT_FALSE(end->_buttons->ActiveSelf()) << "no fight yet";
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->StartGameSession();
    // No frame runs between the session's start and this check, so the buttons have to appear
    // within the call itself.
    EXPECT_TRUE(end->_buttons->ActiveSelf());
    end->Button_PrepareAds();
    Frames(1);
    Tap();
    Frames(2);
    // Stops the test here if the tap brought no fight, since the manager is dereferenced below.
    ASSERT_TRUE(GameManager::Current());
    end->Button_EndGame();
    // Again no frame in between: one call to Button_EndGame both hides the buttons and ends the
    // round.
    EXPECT_FALSE(end->_buttons->ActiveSelf());
    EXPECT_FALSE(GameManager::Current()->SessionStarted()) << "the round has ended";
}

TEST_F(DevToolsTest, DeviceIdIsShownAndCopied) {
    DevTools::SetEnabled(true);
    GameObject* panel = DevTools::BuildPanel(*world);
    Frames(1);
    auto* display = panel->GetComponentInChildren<DeviceIDDisplay>();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->id, Application::DeviceUniqueIdentifier());
    EXPECT_EQ(display->_label->GetText(), display->id);
    display->Button_Copy();
    EXPECT_EQ(Clipboard::GetText(), display->id);
}

TEST_F(DevToolsTest, DisablerHidesItsObjectAfterItsTimeEachTime) {
    GameObject* notice = world->CreateObject("Notice");
    // The object is made inactive before the component is added, so its time can be set to 0.5 s
    // before the first enabling starts the count.
    notice->SetActive(false);
    notice->AddComponent<Disabler>()->_time = 0.5f;
    notice->SetActive(true);
    // The checks fall 0.1 s either side of the 0.5 s limit: still shown at 0.4 s, hidden at 0.6 s.
    Seconds(0.4);
    EXPECT_TRUE(notice->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(notice->ActiveSelf());
    // A count carried over from the first enabling would already stand at 0.6 s, past the limit,
    // and the object would be hidden before the next check at 0.4 s.
    notice->SetActive(true);
    Seconds(0.4);
    EXPECT_TRUE(notice->ActiveSelf()) << "the time starts again on each enabling";
    Seconds(0.2);
    EXPECT_FALSE(notice->ActiveSelf());
}

} // namespace

// The driving-parameters panel over a real player's car.

namespace {

class ParametersPanelTest : public Crashmoor::Testing::DriversTest {
protected:
    // This fixture has a different base from the one above, so it needs its own reset of the
    // switch.
    ~ParametersPanelTest() override { Crashmoor::DevTools::SetEnabled(false); }
};

TEST_F(ParametersPanelTest, ReadsTheCarThePlayerDrivesNowAfterARespawn) {
    using namespace Crashmoor;
    DevTools::SetEnabled(true);
    ASSERT_TRUE(SpawnPlayer(false));
    Frames(1);
    GameObject* panel = DevTools::BuildPanel(*world);
    // The window starts closed, so the search has to include inactive objects. Switch then opens
    // it.
    auto* window = panel->GetComponentInChildren<TEST_PlayerParametersWindow>(true);
    ASSERT_TRUE(window);
    window->Switch();
    Frames(2);
    ASSERT_TRUE(window->GetGameObject().ActiveSelf());
    ASSERT_TRUE(player->CarController());
    // The expected text comes from the window's own formatter, so this checks which car's
    // parameters are shown and not how they are written.
    EXPECT_EQ(window->_speedValue->GetText(), TEST_PlayerParametersWindow::SpeedText(player->CarController()->GetParametersObject()));
    const std::string before = window->_speedValue->GetText();

    window->_speedSlider->SetValue(1.0f); // the fastest engine, saved for the next car
    EXPECT_FLOAT_EQ(Saves::LoadPlayerSpeedParameter(), 1.0f);
    // The car is rebuilt (a respawn) with the new fraction.
    player->PrepareCarController();
    // The test rebuilds the car by a direct call, so it also raises the respawn event by hand
    // before looking at the window again.
    player->OnCarRespawnedEvent.Invoke();
    Frames(1);
    ASSERT_TRUE(player->CarController());
    // The parameters are fetched again through the player, because the car has been rebuilt. A
    // window still holding the earlier car's parameters would show that car's speed instead.
    const std::string now = TEST_PlayerParametersWindow::SpeedText(player->CarController()->GetParametersObject());
    EXPECT_EQ(window->_speedValue->GetText(), now);
    EXPECT_EQ(window->_massValue->GetText(), TEST_PlayerParametersWindow::MassText(player->CarController()->GetParametersObject()));
}

} // namespace
