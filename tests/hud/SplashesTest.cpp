// The HUD's splash (the planked one the fight uses) and the simple splash: what plays at
// once, what waits, and that waiting splashes need a running session.
#include "hud/HudVisibility.h"
#include "hud/PlankedSplash.h"
#include "hud/SimpleSplash.h"
#include "hud/SplashesManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "HudTestKit.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Raises hits through the scoreboard's event, steps a fixed number of frames and reads the label
// and the queue length. A hit that finds the splash free is shown at once; otherwise it joins a
// queue that moves on when the clip is over. SetUpHud comes before Find, because the lookup starts
// at the HUD, and its argument decides whether a session is running. The simple splash is tested
// apart: it is built from inline JSON and driven by direct calls to Play.
class SplashesTest : public HudTest {};

TEST_F(SplashesTest, HitsFasterThanTheClipWaitAndPlayOneAfterAnotherEachSecond) {
    SetUpHud(true);
    auto* splash = Find<PlankedSplash>();
    ASSERT_TRUE(splash);
    // No frame passes between the three hits, so the first takes the free splash and the other two
    // must queue.
    Hit(100, "Kiss!", RuckleCollisionType::Kiss);
    Hit(200, "Shunt!", RuckleCollisionType::Shunt);
    Hit(300, "T-Bone!", RuckleCollisionType::TBone);
    EXPECT_TRUE(splash->IsPlaying());
    EXPECT_EQ(splash->ShownLabel(), "Kiss!") << "the first plays at once";
    EXPECT_EQ(splash->QueuedCount(), 2u);
    // Only a change of label is recorded, so the labels must differ: two equal ones in a row would
    // count as one start.
    std::vector<std::pair<std::string, int>> starts; // label, frame
    std::string last = splash->ShownLabel();
    // 240 frames are 4 s, longer than the three clips together, so a splash that wrongly started
    // again afterwards would show up as an extra entry.
    for (int frame = 1; frame <= 240; ++frame) {
        Frames(1);
        if (splash->ShownLabel() != last) {
            last = splash->ShownLabel();
            starts.emplace_back(last, frame);
        }
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].first, "Shunt!");
    EXPECT_EQ(starts[1].first, "T-Bone!");
    // 1 s clips at 60 frames a second: each next one starts within a frame of the second.
    EXPECT_NEAR(starts[0].second, 60, 1);
    EXPECT_NEAR(starts[1].second - starts[0].second, 60, 1);
    EXPECT_EQ(splash->QueuedCount(), 0u);
}

TEST_F(SplashesTest, PointsInTheSplashDoubleFromExtraTimeOn) {
    SetUpHud(true);
    auto* splash = Find<PlankedSplash>();
    const auto points = hud->GetComponentsInChildren<Text>(true);
    Text* pointsText = nullptr;
    // The points text is recognised by its parent, "PointsPlank"; the parent is tested for null
    // before its name is read.
    for (Text* t : points)
        if (t->GetGameObject().Parent() && t->GetGameObject().Parent()->Name() == "PointsPlank") pointsText = t;
    ASSERT_TRUE(splash && pointsText);
    Hit(150, "Kiss!", RuckleCollisionType::Kiss);
    EXPECT_EQ(pointsText->GetText(), "+150 pts");
    // 70 frames outlast the 60-frame clip. With fewer, the second hit would wait in the queue and
    // the text would still read "+150 pts".
    Frames(70);
    EnableExtraTime();
    Hit(400, "Car destroyed", RuckleCollisionType::CarDestroyed);
    EXPECT_EQ(pointsText->GetText(), "+800 pts(x2)");
}

TEST_F(SplashesTest, SplashesThatCannotPlayBeforeTheSessionWaitForItsStart) {
    SetUpHud(false);
    auto* splash = Find<PlankedSplash>();
    ASSERT_TRUE(splash);
    Hit(100, "Kiss!", RuckleCollisionType::Kiss);
    Hit(100, "Shunt!", RuckleCollisionType::Shunt);
    EXPECT_EQ(splash->ShownLabel(), "Kiss!") << "a free splash plays at once, session or not";
    // Three clip lengths: the first clip is long over, so only the missing session can be holding
    // the second splash back.
    Frames(180);
    EXPECT_EQ(splash->ShownLabel(), "Kiss!");
    EXPECT_EQ(splash->QueuedCount(), 1u) << "the second waits for the session";
    StartSession();
    Frames(2);
    EXPECT_EQ(splash->ShownLabel(), "Shunt!");
    EXPECT_EQ(splash->QueuedCount(), 0u);
}

TEST_F(SplashesTest, SessionEndHidesThePlanksAndHoldsTheQueue) {
    SetUpHud(true);
    auto* splash = Find<PlankedSplash>();
    Hit(100, "Kiss!", RuckleCollisionType::Kiss);
    Hit(100, "Shunt!", RuckleCollisionType::Shunt);
    manager->ChangeGameState(GameState::Complete);
    // Two clip lengths, enough for the queued splash to have started if the end of the session did
    // not hold it.
    Frames(120);
    EXPECT_FALSE(splash->SessionStarted());
    EXPECT_EQ(splash->QueuedCount(), 1u);
    GameObject* content = nullptr;
    // The loop leaves the last direct child in content, so the object with the planks has to stay
    // last under the splash.
    for (const auto& child : splash->GetGameObject().Children()) content = child.get();
    ASSERT_TRUE(content);
    EXPECT_FALSE(HudVisibility::IsShown(content));
}

// A simple splash built by hand: two texts and a group on a rising object.
class SimpleSplashTest : public HudTest {
protected:
    SimpleSplash* MakeSimpleSplash() {
        // The references name the children "Main" and "Points", so names and references must
        // change together. The effect curve is a straight line from (0, 0) to (1, 1), which makes
        // progress equal to elapsed time; the frame counts in the test below rely on that.
        GameObject* s = Spawn(R"({ "name": "Splash", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [640, 360] } },
            { "type": "CanvasGroup" },
            { "type": "SimpleSplash", "fields": { "_mainSplash": { "ref": "Main#Text" }, "_pointsSplash": { "ref": "Points#Text" },
                "_canvasGroup": { "ref": "#CanvasGroup" }, "_effectCurve": { "_keys": [[0, 0], [1, 1]] } } } ],
            "children": [ { "name": "Main", "components": [ { "type": "Text", "fields": { "_fontSize": 60 } } ] },
                          { "name": "Points", "components": [ { "type": "Text" } ] } ] })",
                              &manager->GetGameObject());
        return s ? s->GetComponent<SimpleSplash>() : nullptr;
    }
};

TEST_F(SimpleSplashTest, ASplashHitAgainWhileRisingWaitsUntilTheRiseEnds) {
    SetUpHud(true);
    SimpleSplash* splash = MakeSimpleSplash();
    ASSERT_TRUE(splash);
    Frames(1);
    splash->Play(SplashInfo("one", "+1 pts"));
    // Half of the 1 s rise, so the second Play arrives while the first is still growing.
    Frames(30);
    EXPECT_EQ(splash->SplashEffect(), SimpleSplash::Effect::Growing);
    splash->Play(SplashInfo("two", "+2 pts"));
    EXPECT_EQ(splash->QueuedCount(), 1u);
    int frames = 0;
    // The limit of 200 frames keeps a stuck queue from hanging the test; the frame check after the
    // loop then fails.
    while (splash->QueuedCount() > 0 && frames < 200) {
        Frames(1);
        ++frames;
    }
    // The rise takes 1 s: 30 frames were gone, about 30 remain (plus the frame that starts it).
    EXPECT_NEAR(frames, 31, 2);
    // The effect is growing again and not finished, so taking the queued splash has started a
    // second rise.
    EXPECT_EQ(splash->SplashEffect(), SimpleSplash::Effect::Growing);
    EXPECT_NEAR(splash->Progression(), 0.5f, 0.05f) << "the new one takes over from half the progress";
    // This takes the first text found, which is the main one because "Main" comes before "Points"
    // in the JSON.
    Text* main = splash->GetGameObject().GetComponentInChildren<Text>(true);
    EXPECT_EQ(main->GetText(), "two");
}

} // namespace
} // namespace Crashmoor::Testing
