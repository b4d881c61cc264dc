// Analytics events: each event's name (and its empty parameters) as it reaches the service's
// file, sent once per trigger; events of a starting service kept in order; milestones sent
// once whatever the number of managers; debug mode; the service unavailable.
#include "analytics/AnalyticsManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Log.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Gives each test a log file of its own and reads the events back from it, so the tests judge what
// reached the service and not what a manager meant to send.
class AnalyticsTest : public SessionFixture {
protected:
    // The service and the manager both keep static state that would leak from one test into the
    // next. The log file is set after the reset, so the reset can't undo it.
    AnalyticsTest() {
        AnalyticsService::Reset();
        AnalyticsManager::TEST_Reset();
        AnalyticsService::SetLogFile(dir.Path() / "analytics.jsonl");
    }
    ~AnalyticsTest() override {
        // The world goes first, so that managers are destroyed while the static state they use is
        // still in place.
        world.reset();
        AnalyticsService::Reset();
        AnalyticsManager::TEST_Reset();
    }

    AnalyticsManager* MakeManager(bool debug = false) {
        auto object = world->CreateDetached("ANALYTICS");
        // The component is added to a detached object so that the debug flag is already set when
        // the object enters the world and the manager starts working.
        auto* manager = object->AddComponent<AnalyticsManager>();
        manager->_debugMode = debug;
        world->Adopt(std::move(object), nullptr);
        return manager;
    }
    // The service is up and the frame loop has seen it.
    void Ready() {
        // Finishing the check isn't enough by itself: the manager takes up the result in the frame
        // loop, so one frame has to follow.
        AnalyticsService::WaitForCheck();
        Frames(1);
    }

    // Reads the whole file again on each call, one JSON object per line. A file that doesn't exist
    // gives an empty list, and a malformed line throws and so fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& j : Lines()) out.push_back(j.at("name").get<std::string>());
        return out;
    }
    size_t CountOf(const std::string& name) const {
        auto names = Names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    // Destroyed after the destructor's body has run, so the service has been reset before the
    // directory goes away.
    TempDir dir;
};

TEST_F(AnalyticsTest, EventLineHasNameNoParametersAndAUtcTime) {
    MakeManager();
    Ready();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Game_session_started");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
    const std::string time = lines[0]["time"];
    // The form is YYYY-MM-DDTHH:MM:SS.mmmZ: 10 characters of date, the T, 12 of time and the Z
    // make 24.
    ASSERT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time[10], 'T');
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsTest, EventsOfAStartingServiceAreSentInOrderOnceReady) {
    // The delay is far longer than the few frames run here, so the check stays pending until the
    // test completes it by hand.
    AnalyticsService::SetReadiness(AnalyticsReadiness::Late, 60.0);
    MakeManager();
    AnalyticsManager::OnUpgradeBought();
    AnalyticsManager::OnLeagueCompleted();
    Frames(3);
    EXPECT_TRUE(Lines().empty()) << "nothing is sent before the service is ready";
    // The two events raised above plus the session start that the manager queued itself.
    EXPECT_EQ(AnalyticsManager::QueuedEvents().size(), 3u);
    AnalyticsService::CompletePendingCheck();
    Ready();
    AnalyticsManager::OnUpgradeBought();
    // The waiting events go out ahead of the one raised after the service became ready, so the
    // file keeps the order in which things happened.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Game_session_started", "Upgrade_bought", "League_completed", "Upgrade_bought"}));
    EXPECT_TRUE(AnalyticsManager::QueuedEvents().empty());
}

// Once the service is known to be unavailable, waiting events are thrown away and new ones aren't
// queued; otherwise the queue would grow for the rest of the launch.
TEST_F(AnalyticsTest, UnavailableServiceDropsEventsAndSaysWhy) {
    AnalyticsService::SetReadiness(AnalyticsReadiness::Unavailable);
    LogCapture log;
    MakeManager();
    Ready();
    AnalyticsManager::OnUpgradeBought();
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1u);
    EXPECT_TRUE(AnalyticsManager::QueuedEvents().empty());
}

TEST_F(AnalyticsTest, ReadyFlagIsSharedByLaterManagersAndTheLaunchsEventsGoOutOnce) {
    AnalyticsManager* first = MakeManager();
    Ready();
    Tap();
    Frames(2);
    world->Destroy(&first->GetGameObject());
    Frames(1);
    // From here a manager can send only if it trusts the ready flag left by the first one, so the
    // League_completed count below proves that the flag is shared.
    AnalyticsService::SetReadiness(AnalyticsReadiness::Never); // a second check would never end
    // Each fight's menu world makes a manager of its own: four fights in one launch.
    for (int fight = 0; fight < 4; ++fight) {
        AnalyticsManager* later = MakeManager();
        Frames(1);
        Tap();
        Frames(2);
        AnalyticsManager::HandleEvent("League_completed");
        Frames(1);
        world->Destroy(&later->GetGameObject());
        Frames(1);
    }
    // Five managers have started and five taps were made in this launch, yet each of these two
    // events belongs to the launch and not to a manager.
    EXPECT_EQ(CountOf("Game_session_started"), 1u);
    EXPECT_EQ(CountOf("Player_controls_start"), 1u);
    EXPECT_EQ(CountOf("League_completed"), 4u) << "the later managers send the rest";
}

TEST_F(AnalyticsTest, DebugModeLogsInsteadOfSending) {
    // A service that never answers shows that the log lines don't wait for it.
    AnalyticsService::SetReadiness(AnalyticsReadiness::Never);
    LogCapture log;
    MakeManager(true);
    AnalyticsManager::OnUpgradeBought();
    Frames(2);
    EXPECT_TRUE(log.Contains("Analytics: Game_session_started"));
    EXPECT_TRUE(log.Contains("Analytics: Upgrade_bought"));
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(AnalyticsManager::FirebaseReady()) << "debug mode never starts the service";
}

// With no manager in the world, the static calls and a milestone must pass harmlessly: the log
// file isn't even created.
TEST_F(AnalyticsTest, NoManagerNoEvents) {
    AnalyticsManager::OnUpgradeBought();
    AnalyticsManager::HandleEvent("League_completed");
    Saves::SetMilestoneAchieved(Milestone::FirstRoundCompleted);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, PlayerControlsStartOnTheFirstTouchOnly) {
    MakeManager();
    Ready();
    // Frames without a touch come first, to show that the event answers the tap and not the
    // passing of time.
    Frames(5);
    EXPECT_EQ(CountOf("Player_controls_start"), 0u);
    Tap();
    Frames(2);
    Tap();
    Frames(2);
    EXPECT_EQ(CountOf("Player_controls_start"), 1u);
}

struct MilestoneCase {
    Milestone milestone;
    const char* event; // "" when it sends none
};

// Each case names a milestone and the one event it must send, or an empty string for a milestone
// that sends nothing.
class MilestoneEvents : public AnalyticsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneEvents, SentOnceEverWhateverTheManagers) {
    const MilestoneCase& c = GetParam();
    // Managers come and go (menu reloads); two even live at once.
    AnalyticsManager* gone = MakeManager();
    Ready();
    // The destroyed manager must no longer react to milestones, and the two made after it must not
    // each send the event.
    world->Destroy(&gone->GetGameObject());
    Frames(1);
    MakeManager();
    MakeManager();
    Frames(1);
    // The session start is already in the file, so the check below looks only at the lines added
    // after this point.
    const size_t before = Lines().size();
    Saves::SetMilestoneAchieved(c.milestone);
    // Achieving the same milestone again must add nothing.
    Saves::SetMilestoneAchieved(c.milestone);
    auto names = Names();
    std::vector<std::string> sent(names.begin() + static_cast<long>(before), names.end());
    if (*c.event)
        EXPECT_EQ(sent, std::vector<std::string>{c.event});
    else
        EXPECT_TRUE(sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Analytics, MilestoneEvents,
                         ::testing::Values(MilestoneCase{Milestone::FirstRoundCompleted, "First_round_completed"},
                                           MilestoneCase{Milestone::FirstUpgradeBought, "First_upgrade_bought"},
                                           MilestoneCase{Milestone::SecondRoundStarted, "Second_round_started"},
                                           MilestoneCase{Milestone::SecondRoundCompleted, "Second_round_completed"},
                                           MilestoneCase{Milestone::ThirdRoundCompleted, ""},
                                           MilestoneCase{Milestone::FirstLeagueCompleted, "First_league_completed"},
                                           MilestoneCase{Milestone::GarageOpened, "Car_shop_opened"},
                                           MilestoneCase{Milestone::NewCarBought, "New_car_bought"},
                                           MilestoneCase{Milestone::SecondLeagueCompleted, "Second_league_completed"},
                                           MilestoneCase{Milestone::ThirdLeagueCompleted, "Third_league_completed"}));

TEST_F(AnalyticsTest, ThreeUpgradesSendThreeEventsAndOneMilestone) {
    MakeManager();
    Ready();
    // Each raised value counts as a purchase, but the first-upgrade milestone is reached by the
    // first of them alone.
    for (float x : {0.2f, 0.4f, 0.6f}) Saves::SetCarParameter(CarType::Kafer, UpgradeType::Engine, x);
    EXPECT_EQ(CountOf("Upgrade_bought"), 3u);
    EXPECT_EQ(CountOf("First_upgrade_bought"), 1u);
}

TEST_F(AnalyticsTest, LeagueCompletionSendsTheLeagueEventEveryTime) {
    MakeManager();
    Ready();
    // The fourth completion has no milestone of its own, so it adds to the league event and to
    // none of the three counts below it.
    for (int i = 0; i < 4; ++i) Saves::IncreaseLeagueIndex();
    EXPECT_EQ(CountOf("League_completed"), 4u);
    EXPECT_EQ(CountOf("First_league_completed"), 1u);
    EXPECT_EQ(CountOf("Second_league_completed"), 1u);
    EXPECT_EQ(CountOf("Third_league_completed"), 1u);
}

} // namespace
