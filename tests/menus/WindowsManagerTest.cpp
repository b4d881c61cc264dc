// The fight's window switcher: the window of each game state, nothing touched when the
// state shown comes again, and the suicide banner of a death with no opponent to blame.
#include "damage/HPModule.h"
#include "drivers/PlayerController.h"
#include "menus/MenuTestKit.h"
#include "menus/WindowsManager.h"
#include "vehicle/CarController.h"
#include "platform/resources/Template.h"

namespace Crashmoor::Testing {
namespace {

class WindowsManagerTest : public MenuTest {
protected:
    // Builds the session from inline JSON, with both components on the root and the four windows
    // as its direct children. Every window starts inactive, so one that is active later was
    // switched on by the code under test. The result is null when the template does not compile,
    // so callers must check it before use.
    GameObject* SpawnFight() {
        const char* json = R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "WindowsManager", "fields": { "_gameWindow": { "ref": "Game" }, "_completeWindow": { "ref": "Complete" },
              "_failWindow": { "ref": "Fail" }, "_suicideRewardBanner": { "ref": "Banner" } } } ],
          "children": [ { "name": "Game", "active": false }, { "name": "Complete", "active": false },
                        { "name": "Fail", "active": false }, { "name": "Banner", "active": false } ] })";
        ContentErrors errors;
        _template = Template::Compile(Json::parse(json), "inline", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        GameObject* session = _template ? Instantiate(*world, *_template, nullptr) : nullptr;
        // One frame runs before the session is handed over, so the tests begin from components
        // that have already been through it.
        Frames(1);
        return session;
    }
    // Joins the names of the active windows in a fixed order, so a window left on beside the right
    // one shows up as a mismatch: Game and Fail together read "Game+Fail". Find is dereferenced
    // unchecked, so the session must have all four children.
    std::string Shown(GameObject& session) {
        std::string shown;
        for (const char* name : {"Game", "Complete", "Fail", "Banner"})
            if (session.Find(name)->ActiveSelf()) shown += shown.empty() ? name : std::string("+") + name;
        return shown.empty() ? "none" : shown;
    }
    std::shared_ptr<const Template> _template;
};

TEST_F(WindowsManagerTest, EachStateShowsItsWindow) {
    struct Step {
        GameState state;
        const char* shown;
    };
    // The states expected to show "none" come first, last and between others, so the runs cover
    // leaving a window for nothing as well as opening one from nothing.
    const std::vector<std::vector<Step>> runs = {
        {{GameState::Game, "Game"}, {GameState::Complete, "Complete"}},
        {{GameState::Game, "Game"}, {GameState::Fail, "Fail"}, {GameState::Start, "none"}},
        {{GameState::Complete, "Complete"}, {GameState::LoadingLevel, "none"}, {GameState::Game, "Game"}},
        {{GameState::UpgradeRoom, "none"}, {GameState::Fail, "Fail"}},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE("run " + std::to_string(r));
        // The fixture is built once for the whole test, so each run resets the game itself, or it
        // would start from the last run's state.
        FreshGame();
        GameObject* session = SpawnFight();
        ASSERT_NE(session, nullptr);
        GameManager* manager = session->GetComponent<GameManager>();
        EXPECT_EQ(Shown(*session), "none");
        for (const Step& step : runs[r]) {
            // The change goes through the GameManager and no frame follows, so the switcher has to
            // hear of it within this call.
            manager->ChangeGameState(step.state);
            EXPECT_EQ(Shown(*session), step.shown);
            EXPECT_EQ(session->GetComponent<WindowsManager>()->ShownState(), step.state);
        }
    }
}

TEST_F(WindowsManagerTest, TheStateAlreadyShownTouchesNothing) {
    GameObject* session = SpawnFight();
    ASSERT_NE(session, nullptr);
    WindowsManager* windows = session->GetComponent<WindowsManager>();
    windows->ChangeGameState(GameState::Complete);
    // The window is closed behind the switcher's back. If the repeated state were applied again,
    // Complete would come back on and the text below would not be "none".
    session->Find("Complete")->SetActive(false);
    windows->ChangeGameState(GameState::Complete);
    EXPECT_EQ(Shown(*session), "none");
    windows->ShowSuicideReward();
    EXPECT_EQ(Shown(*session), "Banner");
}

TEST_F(WindowsManagerTest, TheRealFightShowsTheCompletionWindowAtItsEnd) {
    OpenMenu();
    ASSERT_TRUE(FightRunning());
    Frames(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->GetGameObject().IsLive());
    EndRoundNow();
    EXPECT_TRUE(Panel()->GetGameObject().IsLive());
    ASSERT_TRUE(WindowsManager::Current());
    EXPECT_EQ(WindowsManager::Current()->ShownState(), GameState::Complete);
}

TEST_F(WindowsManagerTest, ThePlayersCarWreckedWithNoOpponentToBlameShowsTheBanner) {
    OpenMenu();
    ASSERT_TRUE(FightRunning());
    Frames(2);
    Tap();
    Frames(2);
    const Ref<PlayerController> player = PlayerController::Current();
    ASSERT_TRUE(player && player->CarController());
    GameObject* banner = WindowsManager::Current()->GetGameObject().Find("Windows/Safe/SuicideBanner");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->ActiveSelf());
    // Null means that nobody dealt the damage, and the huge amount is there to wreck the car in
    // one hit. The banner is checked with no frame in between.
    HPModule::Of(*player->CarController())->Damage(nullptr, 1.0e6f);
    EXPECT_TRUE(banner->ActiveSelf());
}

} // namespace
} // namespace Crashmoor::Testing
