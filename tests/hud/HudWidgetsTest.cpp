// The round HUD's small widgets: the clock in extra time, the kill counter, the speed dial's
// ends, the jump bar's look, the segment counter's slots and the compact league line.
#include "hud/CompactRatingPanel.h"
#include "hud/Counter.h"
#include "hud/JumperUI.h"
#include "hud/KillCountUI.h"
#include "hud/Speedometer.h"
#include "hud/StartPrompt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Person.h"
#include "progress/Saves.h"
#include "uikit/FlagImage.h"

#include "HudTestKit.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Checks the round HUD's small widgets in two ways. Tests on the fixture build the HUD, or load
// one template, then run frames or call the widget and read its texts, colours and active flags.
// The plain tests call static functions such as StartPrompt::CountdownText and
// Speedometer::NeedleRotation directly, with no world at all, and so can pin the exact borders
// between cases.
class HudWidgetsTest : public HudTest {
protected:
    // Name and parent's name must both match; inactive objects are searched too, and null means
    // that no such text was found.
    Text* TextUnder(const char* parent, const char* name) const {
        for (Text* t : hud->GetComponentsInChildren<Text>(true))
            if (t->GetGameObject().Name() == name && t->GetGameObject().Parent()->Name() == parent) return t;
        return nullptr;
    }
};

TEST_F(HudWidgetsTest, StartPromptAsksForATapCountsThreeTwoOneAndSaysGoAsTheClockStarts) {
    // Comes before SetUpHud, which makes the manager with its countdown of 2.1 s.
    GameManager::TEST_SetStartCountdownAllowed(true);
    SetUpHud(false, 2.1);
    StartPrompt* prompt = Find<StartPrompt>();
    Text* words = TextUnder("StartPrompt", "Words");
    ASSERT_TRUE(prompt && words);
    EXPECT_EQ(words->GetText(), "TAP TO START");
    // Set for the next frame, so the first Frames(1) below delivers it. The point lies off the
    // 1280 × 720 screen: the press itself starts the count, not a touch on some widget.
    input->At(Time::FrameCount() + 1, [](ScriptedInput& in) {
        in.PressPointer({-10, -10});
        in.ReleasePointer();
    });
    // Each number is up for 0.7 s (42 frames), and the clock does not move under them.
    std::vector<std::string> seen;
    // Three numbers of 42 frames make 126, so 130 leaves a little room and still bounds the loop
    // if the fight never starts.
    for (int i = 0; i < 130 && manager->GameState() == GameState::Start; ++i) {
        Frames(1);
        // A text is stored only when it differs from the last one, which folds its 42 frames into
        // one entry. It is read before the loop condition sees the new state, so "GO!" is caught
        // in the frame that starts the fight.
        if (seen.empty() || seen.back() != words->GetText()) seen.push_back(words->GetText());
        // Asked again because Frames(1) may just have started the fight, and from then on the
        // clock is free to run.
        if (manager->GameState() == GameState::Start) {
            ASSERT_EQ(clock->RoundTimer()->Timer(), 80.0f) << "frame " << i;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    EXPECT_EQ(manager->GameState(), GameState::Game);
    Frames(40);
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf()) << "gone once the fight is under way";
}

TEST(StartPromptText, CountsDownInThirdsOfTheCountdown) {
    // A third of 2.1 s is 0.7 s, and a border belongs to the lower number: 1.41 s left is still
    // "3", 1.4 s is already "2". Zero and anything below it say "GO!".
    const struct {
        double left;
        const char* words;
    } cases[] = {{2.1, "3"}, {1.41, "3"}, {1.4, "2"}, {0.71, "2"}, {0.7, "1"}, {0.01, "1"}, {0.0, "GO!"}, {-0.5, "GO!"}};
    for (const auto& c : cases) EXPECT_EQ(StartPrompt::CountdownText(c.left, 2.1), c.words) << c.left;
}

TEST_F(HudWidgetsTest, ClockTurnsRedInExtraTimeAndItsBonusBarEmptiesOverTwentySeconds) {
    SetUpHud(true);
    Text* time = TextUnder("Plate", "Time");
    ASSERT_TRUE(time);
    // Setup has already run a frame of the fight, so about 61 frames are gone: 80 - 1.02 = 78.98
    // s, which the clock cuts down to 1:18.
    Frames(60);
    EXPECT_EQ(time->GetText(), "1:18") << "80 s less a second and a few frames";
    EXPECT_FALSE(clock->ExtraTimeEnabled());
    // Run the round into its last 20 s.
    Frames(60 * 61);
    ASSERT_TRUE(clock->ExtraTimeEnabled());
    EXPECT_GT(time->GetColor().r, 0.9f);
    EXPECT_LT(time->GetColor().g, 0.5f) << "red";
    Image* bonus = nullptr;
    // Other bars may have a "Fill" too, so the parent's name decides.
    for (Image* i : hud->GetComponentsInChildren<Image>(true))
        if (i->GetGameObject().Name() == "Fill" && i->GetGameObject().Parent()->Name() == "Bonus") bonus = i;
    ASSERT_TRUE(bonus);
    EXPECT_TRUE(manager->SessionStarted());
    EXPECT_TRUE(clock->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(bonus->GetGameObject().ActiveInHierarchy());
    // The clock may read the timer before or after it counts this frame.
    EXPECT_NEAR(bonus->FillAmount(), clock->RoundTimer()->Timer() / 20.0f, 1.0f / 60.0f / 20.0f + 1e-5f);
    EXPECT_LT(bonus->FillAmount(), 1.0f);
    // Builds the expected text from the timer: whole seconds with the fraction cut off, and a
    // leading zero below ten, so 17.98 s reads "0:17".
    EXPECT_EQ(time->GetText(), "0:" + std::string(clock->RoundTimer()->Timer() < 10 ? "0" : "") +
                                   std::to_string(static_cast<int>(clock->RoundTimer()->Timer())));
}

TEST_F(HudWidgetsTest, KillCounterShowsIconsToThreeThenOneIconAndTheCount) {
    SetUpHud(true);
    auto* kills = Find<KillCountUI>();
    ASSERT_TRUE(kills);
    Frames(2);
    std::vector<GameObject*> icons;
    // The names form the outer loop so that the icons are stored as Kill0, Kill1, Kill2 whatever
    // the order of the children; the strings compared below rely on it.
    for (const char* n : {"Kill0", "Kill1", "Kill2"})
        for (const auto& c : kills->GetGameObject().Children())
            if (c->Name() == n) icons.push_back(c.get());
    ASSERT_EQ(icons.size(), 3u);
    Text* label = TextUnder("KillCounter", "Count");
    ASSERT_TRUE(label);
    // One digit per icon, 1 for shown, so "110" means that the first two are on.
    auto shown = [&] {
        std::string s;
        for (GameObject* i : icons) s += i->ActiveSelf() ? '1' : '0';
        return s;
    };
    struct Step {
        const char* icons;
        bool label;
        const char* text;
    };
    // One row per kill, on a counter that keeps adding up. From the fourth kill only the last icon
    // stays, next to the count.
    const Step steps[] = {{"100", false, ""}, {"110", false, ""}, {"111", false, ""}, {"001", true, "x4"}, {"001", true, "x5"}};
    const Person victim = Person::UndefinedPerson();
    for (const Step& s : steps) {
        kills->OnPlayerKill(victim);
        EXPECT_EQ(shown(), s.icons) << "after kill " << kills->KillsCount();
        EXPECT_EQ(label->Enabled(), s.label);
        // The text is compared only while the label is on; the empty strings in the first three
        // rows are not checked.
        if (s.label) { EXPECT_EQ(label->GetText(), s.text); }
    }
}

TEST(SpeedDial, NeedleAtBothEndsAndTheMiddle) {
    // The middle is passed in because the ends alone do not settle the way round: the shorter turn
    // from 135° to -135° goes through the bottom, while the dial sweeps 270° over the top.
    const Quaternion min = AngleAxis(135.0f, Vec3::Forward), center = QuatIdentity, max = AngleAxis(-135.0f, Vec3::Forward);
    struct Case {
        float x, degrees;
    };
    // Each half of the range has its own stretch: 0.25 is halfway from 135° to 0°, so 67.5°.
    // Fractions below 0 or above 1 rest at the ends.
    for (const Case& c : {Case{0.0f, 135.0f}, Case{-0.3f, 135.0f}, Case{0.25f, 67.5f}, Case{0.5f, 0.0f}, Case{0.75f, -67.5f},
                          Case{1.0f, -135.0f}, Case{1.7f, -135.0f}}) {
        const Quaternion q = Speedometer::NeedleRotation(c.x, min, center, max);
        // The angle is signed about the forward axis, which keeps 135° and -135° apart.
        const float z = SignedAngle(Vec3::Up, q * Vec3::Up, Vec3::Forward);
        EXPECT_NEAR(z, c.degrees, 0.05f) << "speed fraction " << c.x;
    }
}

TEST(JumpBar, ButtonOnlyAtFullChargeAndNoJumpRunning) {
    const Color basic(0, 0.92f, 0.016f, 0.25f), ready(1, 0.92f, 0.016f, 1), jump(0, 1, 0, 1);
    struct Case {
        float p;
        bool jumping, button;
        Color color;
    };
    // The colour runs from basic to ready with the charge: at 0.5 red is 0.5 and alpha 0.625. A
    // charge of 0.999 still gives no button, and during a jump the jump colour holds whatever the
    // charge.
    for (const Case& c : {Case{0.0f, false, false, basic}, Case{0.5f, false, false, glm::mix(basic, ready, 0.5f)},
                          Case{0.999f, false, false, glm::mix(basic, ready, 0.999f)}, Case{1.0f, false, true, ready},
                          Case{1.0f, true, false, jump}, Case{0.3f, true, false, jump}}) {
        const JumperUI::Look look = JumperUI::LookFor(c.p, c.jumping, basic, ready, jump);
        EXPECT_EQ(look.button, c.button) << c.p << (c.jumping ? " jumping" : "");
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(look.color[i], c.color[i], 1e-4f);
    }
}

TEST(SegmentCounter, IconsAreCentredAmongTenSlots) {
    struct Case {
        int count, first;
    };
    // The free slots are halved, rounding down: five icons leave five free, so they start at slot
    // 2 with two free before and three after. More than ten icons start at 0, not at a negative
    // slot.
    for (const Case& c : {Case{10, 0}, Case{9, 0}, Case{8, 1}, Case{5, 2}, Case{3, 3}, Case{1, 4}, Case{0, 5}, Case{14, 0}})
        EXPECT_EQ(Counter::FirstSlot(c.count), c.first) << c.count;
}

// Needs only the fixture's world: SetUpHud is not called, so `hud`, `manager` and `clock` stay
// null here.
TEST_F(HudTest, CompactLeagueLineBeforeAnyStandingsShowsLastPlaceWithNoPoints) {
    auto tpl = Resources::LoadTemplate("Main/CompactLeagueLine");
    ASSERT_TRUE(tpl);
    GameObject* line = Instantiate(*world, *tpl, nullptr);
    auto* panel = line->GetComponent<CompactRatingPanel>();
    ASSERT_TRUE(panel);
    auto league = Saves::GetCurrentLeague();
    ASSERT_TRUE(league);
    ASSERT_EQ(league->Participants().size(), 7u) << "the first league has seven drivers besides the player";
    // Fill and PlayerPlace are called through the interface, the way a caller that knows only
    // IRatingWindow would use the panel.
    IRatingWindow& view = *panel;
    view.Fill(*league);
    // Seven others and the player make eight, and without any points the player stands last.
    EXPECT_EQ(view.PlayerPlace(), 8);
    // Looks at direct children only. A missing one gives "?", so the comparison fails with a
    // readable text.
    auto textOf = [&](const char* name) {
        for (const auto& c : line->Children())
            if (c->Name() == name) return c->GetComponent<Text>()->GetText();
        return std::string("?");
    };
    EXPECT_EQ(textOf("Position"), "8/<#FFD500>8");
    EXPECT_EQ(textOf("Score"), "0");
    EXPECT_EQ(textOf("Name"), "Player");
    FlagImage* flag = line->GetComponentInChildren<FlagImage>();
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->GetCountry(), Country::UK_USA) << "the device speaks English in the fixture";
}

} // namespace
} // namespace Crashmoor::Testing
