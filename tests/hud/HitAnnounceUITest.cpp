// The hit announcer of the real HUD: its timeline, what a second hit of the same kind or of
// another kind does, and the doubled points of extra time.
#include "hud/HudShape.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include "HudTestKit.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Raises player hits by hand on a running fight HUD and checks how the hit card and the planks
// answer. Hit() invokes the scoreboard's PlayerHitEvent, the announcer changes its status, icon
// and words at once, and Frames() then carries the fade along. SetUpHud(true) has to come first
// wherever widgets are looked up, because it creates the HUD they live in; the icon mapping is
// static and needs none. The card's texts are found through TextNamed, and the last test shows
// that they hold words without being drawn.
class AnnouncerTest : public HudTest {
protected:
    // The parent must be called "Words" as well, so a text of the same name elsewhere in the HUD
    // is passed over. The search has to include inactive objects, since the card's texts are not
    // active in the hierarchy.
    Text* TextNamed(const char* name) const {
        for (Text* t : hud->GetComponentsInChildren<Text>(true))
            if (t->GetGameObject().Name() == name && t->GetGameObject().Parent()->Name() == "Words") return t;
        return nullptr;
    }
};

// Three types have a picture of their own and the other four share Denied. Even SimpleHit gives
// Denied, not Icon::Simple.
TEST_F(AnnouncerTest, KindsMapOntoTheirIconsAndTheRestAreDenied) {
    using Icon = HitAnnounceUI::CarCollisionIcon;
    struct Case {
        RuckleCollisionType type;
        Icon icon;
    };
    for (const Case& c : {Case{RuckleCollisionType::Shunt, Icon::Shunt}, Case{RuckleCollisionType::Kiss, Icon::Kiss},
                          Case{RuckleCollisionType::TBone, Icon::TBone}, Case{RuckleCollisionType::SideSwipe, Icon::Denied},
                          Case{RuckleCollisionType::HeadOn, Icon::Denied}, Case{RuckleCollisionType::SimpleHit, Icon::Denied},
                          Case{RuckleCollisionType::CarDestroyed, Icon::Denied}})
        EXPECT_EQ(HitAnnounceUI::IconOf(c.type), c.icon) << EnumName(c.type);
}

TEST_F(AnnouncerTest, AnnouncementFadesInShowsAndFadesOutOnTheAuthoredTimeline) {
    SetUpHud(true);
    Ref<HitAnnounceUI> a = HitAnnounceUI::Current();
    ASSERT_TRUE(a);
    using S = HitAnnounceUI::Status;
    EXPECT_EQ(a->GetStatus(), S::Disabled);
    Hit(120, "Heavy T-Bone!", RuckleCollisionType::TBone);
    EXPECT_EQ(a->GetStatus(), S::Appearing);
    EXPECT_EQ(a->CurrentIcon(), HitAnnounceUI::CarCollisionIcon::TBone);
    // Holds each new status with the frame at which it was first seen, counted from the hit.
    std::vector<std::pair<S, int>> changes;
    S last = a->GetStatus();
    // The cap of 200 lies well past the expected end at frame 129, so a card that never closes
    // ends in a failed check and not in an endless loop.
    for (int frame = 1; frame <= 200 && last != S::Disabled; ++frame) {
        Frames(1);
        // The assignment inside the call both records the new status and updates `last`, which the
        // loop condition reads.
        if (a->GetStatus() != last) changes.emplace_back(last = a->GetStatus(), frame);
    }
    // Words full at 0.65 s, shown 1 s, faded out in 0.5 s: 39, 99, 129 frames.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, S::Show);
    EXPECT_NEAR(changes[0].second, 39, 1);
    EXPECT_EQ(changes[1].first, S::Closing);
    EXPECT_NEAR(changes[1].second, 99, 1);
    EXPECT_EQ(changes[2].first, S::Disabled);
    EXPECT_NEAR(changes[2].second, 129, 1);
}

TEST_F(AnnouncerTest, SameKindRestartsOnlyTheFlightAnotherKindRestartsEverything) {
    SetUpHud(true);
    Ref<HitAnnounceUI> a = HitAnnounceUI::Current();
    Text* label = TextNamed("Label");
    Text* points = TextNamed("Points");
    ASSERT_TRUE(a && label && points);
    Hit(60, "Side Swipe!", RuckleCollisionType::SideSwipe);
    // Frame 50 falls between 39, when the words are full, and 99, when they start to fade, so the
    // second hit arrives while the card is in Show.
    Frames(50);
    ASSERT_EQ(a->GetStatus(), HitAnnounceUI::Status::Show);
    Hit(90, "Heavy Side Swipe!", RuckleCollisionType::SideSwipe);
    EXPECT_EQ(a->GetStatus(), HitAnnounceUI::Status::Appearing);
    EXPECT_EQ(label->GetText(), "Side Swipe!") << "the words stay those of the first";
    EXPECT_EQ(points->GetText(), "+60 pts");
    // This hit comes while the card is still Appearing: a new kind replaces the words at once and
    // does not wait for the first to finish.
    Hit(150, "Kiss!", RuckleCollisionType::Kiss);
    EXPECT_EQ(label->GetText(), "Kiss!");
    EXPECT_EQ(points->GetText(), "+150 pts");
    EXPECT_EQ(a->CurrentIcon(), HitAnnounceUI::CarCollisionIcon::Kiss);
    // No frame has run since the hit, so the alpha read here is the restart value itself, before
    // any fading, and can be compared exactly.
    auto* words = label->GetGameObject().Parent()->GetComponent<CanvasGroup>();
    EXPECT_EQ(words->Alpha(), 0.0f) << "a full restart hides the words until they fade in again";
}

TEST_F(AnnouncerTest, KillInExtraTimeShowsTheDoubledPoints) {
    SetUpHud(true);
    // Extra time must be on before the hit, because the points are read straight after it: 400
    // becomes "+800 pts(x2)".
    EnableExtraTime();
    Ref<HitAnnounceUI> a = HitAnnounceUI::Current();
    ASSERT_TRUE(a && a->ExtraTimeActivated());
    Hit(400, "Car destroyed", RuckleCollisionType::CarDestroyed);
    EXPECT_EQ(TextNamed("Label")->GetText(), "Car destroyed");
    EXPECT_EQ(TextNamed("Points")->GetText(), "+800 pts(x2)");
    EXPECT_EQ(a->CurrentIcon(), HitAnnounceUI::CarCollisionIcon::Denied);
}

TEST_F(AnnouncerTest, EveryIconHasTwoDrawnImages) {
    SetUpHud(true);
    Ref<HitAnnounceUI> a = HitAnnounceUI::Current();
    using Icon = HitAnnounceUI::CarCollisionIcon;
    for (Icon icon : {Icon::Simple, Icon::Kiss, Icon::TBone, Icon::Shunt, Icon::Denied}) {
        const auto& pair = a->SpritesOf(icon);
        // rfind with position 0 can match only at the very start, so this is a prefix test: "car_"
        // must begin the name.
        for (const std::string* design : {&pair.A, &pair.B})
            EXPECT_TRUE(*design == "star" || design->rfind("car_", 0) == 0) << "icon " << static_cast<int>(icon) << ": " << *design;
    }
    EXPECT_NE(a->SpritesOf(Icon::Kiss).B, a->SpritesOf(Icon::TBone).B) << "kinds are told apart by their pictures";
    EXPECT_NE(a->SpritesOf(Icon::Shunt).B, a->SpritesOf(Icon::Denied).B);
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// One voice per hit: the card flies the hit's kind in as a picture, the plank says its words
// and points, one hit after another, so nothing is said twice or two ways.
TEST_F(AnnouncerTest, TheCardShowsTheKindAndOnlyThePlankSaysTheWordsAndPoints) {
    SetUpHud(true);
    // Unlike TextNamed this goes by the parent's name alone and takes the first text on that
    // plank. The cast on the null keeps both returns of type Text*, which the lambda's deduced
    // return type needs.
    auto plankText = [this](const char* plank) {
        for (Text* t : hud->GetComponentsInChildren<Text>(true))
            if (t->GetGameObject().Parent()->Name() == plank) return t;
        return static_cast<Text*>(nullptr);
    };
    Text* words = plankText("MainPlank");
    Text* points = plankText("PointsPlank");
    ASSERT_TRUE(words && points);
    Hit(50, "Light Strike!", RuckleCollisionType::SideSwipe);
    Frames(30);
    EXPECT_EQ(words->GetText(), "Light Strike!");
    EXPECT_EQ(points->GetText(), "+50 pts");
    Hit(100, "Hey!", RuckleCollisionType::SideSwipe); // the same kind: the card keeps its first words
    // 45 frames after a restart the card is between 39 and 99 on its timeline, so its picture is
    // still up for the last check.
    Frames(45);
    EXPECT_EQ(words->GetText(), "Hey!") << "the plank speaks for every hit in turn";
    EXPECT_EQ(points->GetText(), "+100 pts");
    for (Text* t : hud->GetComponentInChildren<HitAnnounceUI>(true)->GetGameObject().GetComponentsInChildren<Text>(true))
        EXPECT_FALSE(t->GetGameObject().ActiveInHierarchy()) << "the card draws no words: " << t->GetText();
    // Without this the loop above would also pass on a card that is switched off altogether.
    EXPECT_TRUE(hud->GetComponentInChildren<HitAnnounceUI>(true)->GetGameObject().Find("Content/Icons/A")->ActiveInHierarchy());
}

} // namespace
} // namespace Crashmoor::Testing
