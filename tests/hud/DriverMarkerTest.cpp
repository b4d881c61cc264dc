// Which cars get a marker and how a marker looks with distance; the health bars' fractions
// and colours.
#include "hud/DriverHpBar.h"
#include "hud/DriverMarker.h"
#include "hud/DriverMarkersPanel.h"
#include "hud/HPBar.h"
#include "platform/ui/Image.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// The fraction is the straight distance divided by the limit, and a negative result means no
// marker. For the car 6 aside and 8 ahead the distance is 10, which gives 10 / 15.
TEST(DriverMarkers, OnlyCarsInFrontAndNearerThanTheLimitGetOne) {
    const Vector3 camera(0.0f, 2.0f, 0.0f), forward(0.0f, 0.0f, 1.0f);
    struct Case {
        const char* what;
        Vector3 car;
        bool strict; // a new marker (strictly in front) or one kept
        float fraction; // negative: none
    };
    // The limit itself is excluded: 15 gives no marker while 14.99 gives 0.9993. A car exactly
    // abreast is neither in front nor behind, so it gets no new marker but keeps one it has. That
    // stops a marker from flickering at the boundary.
    for (const Case& c : {Case{"20 ahead", {0, 2, 20}, true, -1.0f}, Case{"13.5 ahead", {0, 2, 13.5f}, true, 0.9f},
                          Case{"exactly at the limit", {0, 2, 15}, true, -1.0f}, Case{"just inside", {0, 2, 14.99f}, true, 0.9993f},
                          Case{"behind", {0, 2, -3}, false, -1.0f}, Case{"abreast, new", {5, 2, 0}, true, -1.0f},
                          Case{"abreast, kept", {5, 2, 0}, false, 1.0f / 3.0f}, Case{"near and aside", {6, 2, 8}, true, 10.0f / 15.0f}}) {
        const float f = DriverMarkersPanel::DistanceFraction(c.car, camera, forward, 15.0f, c.strict);
        // The -1 in the table only stands for "none"; any negative result passes.
        if (c.fraction < 0.0f) EXPECT_LT(f, 0.0f) << c.what;
        else EXPECT_NEAR(f, c.fraction, 1e-4f) << c.what;
    }
}

TEST(DriverMarkers, FullNearFadingOverTheLastFifthAndAFifthOfTheSizeAtTheLimit) {
    struct Case {
        float pc, alpha, scale;
    };
    // Past the border of 0.8 the alpha is (1 - pc) / (1 - 0.8), so 0.9 gives 0.5. The scale falls
    // evenly over the whole range as 1 - 0.8 * pc, so 0.5 gives 0.6. Beyond 1 both keep their
    // values at the limit.
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 0.6f}, Case{0.8f, 1.0f, 0.36f}, Case{0.9f, 0.5f, 0.28f},
                          Case{1.0f, 0.0f, 0.2f}, Case{1.2f, 0.0f, 0.2f}}) {
        EXPECT_NEAR(DriverMarker::AlphaFor(c.pc, 0.8f), c.alpha, 1e-5f) << c.pc;
        EXPECT_NEAR(DriverMarker::ScaleFor(c.pc, 0.2f), c.scale, 1e-5f) << c.pc;
    }
    // With the border at 1 the fading range has zero width, so the fade formula would divide by
    // zero for a value at the limit.
    EXPECT_EQ(DriverMarker::AlphaFor(0.99f, 1.0f), 1.0f) << "a border at the limit never fades";
}

TEST(DriverMarkers, AMarkerOverThePlayersCarIsHidden) {
    struct Case {
        Vector2 marker, car;
        float radius;
        bool covers;
    };
    const Vector2 half(100.0f, 30.0f);
    // The marker's point is the middle of its box here. It covers the car when the gap is under 30
    // + 50 = 80 vertically and 100 + 50 = 150 horizontally: 60 up covers and 100 does not, 140
    // aside covers and 160 does not.
    for (const Case& c : {Case{{640, 400}, {640, 400}, 50, true}, Case{{640, 500}, {640, 400}, 50, false},
                          Case{{640, 460}, {640, 400}, 50, true}, Case{{800, 400}, {640, 400}, 50, false},
                          Case{{780, 400}, {640, 400}, 50, true}})
        EXPECT_EQ(DriverMarkersPanel::Covers(c.marker, half, c.car, c.radius), c.covers) << c.marker.x << "," << c.marker.y;
}

TEST(DriverMarkers, AMarkerAtTheScreensEdgeIsSlidWholeIntoTheSafeArea) {
    struct Case {
        const char* name;
        Vector2 point, placed;
        bool shown;
    };
    // A 2400 x 1080 phone with a 110-pixel notch each side; the box is 200 x 60 over its point.
    const UiRect safe{Vector2(110.0f, 0.0f), Vector2(2290.0f, 1080.0f)};
    // Half the box's size. The point is the middle of its bottom edge, so it may lie from 110 +
    // 100 = 210 to 2290 - 100 = 2190 across and from 0 to 1080 - 60 = 1020 up.
    const Vector2 half(100.0f, 30.0f);
    const Case cases[] = {
        {"well inside", {1200, 500}, {1200, 500}, true},
        {"just fits at the left", {210, 500}, {210, 500}, true},
        {"cut by the notch on the left", {150, 500}, {210, 500}, true},
        {"cut on the right", {2250, 500}, {2190, 500}, true},
        {"its top above the screen", {1200, 1050}, {1200, 1020}, true},
        {"in the top right corner", {2290, 1080}, {2190, 1020}, true},
        {"its car in the notch", {60, 500}, {210, 500}, false},
        {"its car beside the view", {-300, 500}, {210, 500}, false},
        {"its car under the screen's bottom", {1200, -40}, {1200, 0}, false},
        {"its car above the screen", {1200, 1200}, {1200, 1020}, false},
    };
    for (const Case& c : cases) {
        // Starts off the expected places, so a call that left the position unwritten would fail
        // the checks below.
        Vector2 at(-1.0f);
        // The result tells whether the car's own point lies in the safe area, edges included. The
        // position is clamped in either case, so it is checked for hidden markers too.
        EXPECT_EQ(DriverMarkersPanel::KeepInside(c.point, half, safe, at), c.shown) << c.name;
        EXPECT_NEAR(at.x, c.placed.x, 1e-3f) << c.name;
        EXPECT_NEAR(at.y, c.placed.y, 1e-3f) << c.name;
    }
    Vector2 centred(0.0f);
    // The box is 4000 wide and the safe area 2180, so the left bound would exceed the right one
    // and no clamp is possible. The middle is (110 + 2290) / 2 = 1200.
    DriverMarkersPanel::KeepInside({1000, 500}, Vector2(2000.0f, 30.0f), safe, centred);
    EXPECT_NEAR(centred.x, 1200.0f, 1e-3f) << "a box wider than the safe area is centred on it";
}

TEST(DriverMarkers, AMarkerUnderAControlIsHidden) {
    struct Case {
        const char* name;
        Vector2 center;
        bool over;
    };
    const UiRect nitro{Vector2(2000.0f, 400.0f), Vector2(2200.0f, 600.0f)};
    const Vector2 half(100.0f, 30.0f);
    // The centre is the middle of the box, unlike the bottom point in KeepInside. At x = 1910 the
    // right end is 2010, past the button's edge at 2000; at 1900 it is exactly 2000, and touching
    // does not count as overlapping.
    const Case cases[] = {
        {"on the button", {2100, 500}, true},
        {"its right end over the button's left edge", {1910, 500}, true},
        {"touching the button's left edge", {1900, 500}, false},
        {"just above the button", {2100, 631}, false},
        {"its bottom edge inside the button's top", {2100, 620}, true},
        {"far from it", {1200, 500}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DriverMarkersPanel::Overlaps(c.center, half, nitro), c.over) << c.name;
}

TEST(DriverMarkers, InACrowdTheNearestIsOnTopAndTheMarkersItOverlapsAreCrowded) {
    using P = DriverMarkersPanel::Placement;
    const Vector2 half(100.0f, 30.0f);
    // Leaves the crowded flag alone, since RankCrowd is what fills it in.
    auto at = [&](float pc, float x, float y, bool hidden = false) {
        P p;
        p.distancePc = pc;
        p.center = Vector2(x, y);
        p.half = half;
        p.hidden = hidden;
        return p;
    };
    std::vector<P> placed = {
        at(0.6f, 550, 500),        // 0: overlaps the nearest (1)
        at(0.2f, 500, 500),        // 1: the nearest
        at(0.4f, 900, 500),        // 2: clear of everyone
        at(0.1f, 520, 510, true),  // 3: nearer still, but hidden (over a control): crowds no one
        at(0.8f, 1000, 520),       // 4: overlaps 2 only, which is nearer
        at(0.5f, 300, 500),        // 5: touches 1's left edge only: not over it
    };
    std::vector<size_t> order;
    order.reserve(placed.size());
    DriverMarkersPanel::RankCrowd(placed, order);
    // The order holds indices into placed, sorted by distancePc. The hidden marker 3 keeps its
    // rank, so the list has an entry for each marker.
    EXPECT_EQ(order, (std::vector<size_t>{3, 1, 2, 5, 0, 4})) << "nearest first";
    // Boxes overlap when their centres are less than 200 apart across and 60 up. Markers 0 and 1
    // are 50 apart, so the farther one, 0, is crowded; 4 is 100 across and 20 up from 2. Marker 5
    // is exactly 200 from 1 and stays clear.
    const bool crowded[] = {true, false, false, false, true, false};
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i].crowded, crowded[i]) << "marker " << i;
}

TEST(DriverMarkers, ALongNameIsDrawnSmallerToFitBesideTheFlag) {
    struct Case {
        float text, room, fit;
    };
    // The fit is room / text, held between MIN_NAME_FIT and 1: 230 / 287.5 = 0.8. A short name is
    // not enlarged, and an empty one of width 0 must give 1 without a division by zero.
    for (const Case& c : {Case{200, 230, 1.0f}, Case{230, 230, 1.0f}, Case{460, 230, DriverMarker::MIN_NAME_FIT},
                          Case{287.5f, 230, 0.8f}, Case{1000, 230, DriverMarker::MIN_NAME_FIT}, Case{0, 230, 1.0f}})
        EXPECT_NEAR(DriverMarker::NameFit(c.text, c.room), c.fit, 1e-4f) << c.text << " in " << c.room;
}

TEST(HealthBars, PlayersBarColourRunsLowMiddleHigh) {
    const Color low(1, 0, 0, 1), middle(1, 1, 0, 1), high(0, 1, 0, 1);
    struct Case {
        float x;
        Color color;
    };
    // Each half of the range has its own blend: 0.25 is halfway from low to middle, 0.75 halfway
    // from middle to high. The case just under 0.5 checks that the colour does not jump where the
    // halves meet, and values outside 0 to 1 take the end colours.
    for (const Case& c : {Case{0.0f, low}, Case{0.25f, Color(1, 0.5f, 0, 1)}, Case{0.4999f, Color(1, 0.9998f, 0, 1)},
                          Case{0.5f, middle}, Case{0.75f, Color(0.5f, 1, 0, 1)}, Case{1.0f, high}, Case{-1.0f, low}, Case{2.0f, high}}) {
        const Color got = HPBar::ColorFor(c.x, low, middle, high);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.color[i], 1e-3f) << "health " << c.x << " channel " << i;
    }
}

class DriverHpBarTest : public UiFixture {
protected:
    // The images are only created here. Each test hands them to the bar with TEST_SetImages before
    // it sends a value.
    DriverHpBarTest() {
        GameObject* o = world->CreateObject("Bar");
        front = world->CreateObject("Front", o)->AddComponent<Image>();
        back = world->CreateObject("Back", o)->AddComponent<Image>();
        bar = o->AddComponent<DriverHpBar>();
    }
    Image* front;
    Image* back;
    DriverHpBar* bar;
};

TEST_F(DriverHpBarTest, DamageDropsTheFrontAtOnceAndTheBackFollowsWithinHalfASecond) {
    bar->TEST_SetImages(front, back);
    bar->OnValueChanged(1.0f);
    // Both fills are set by hand to get a full, resting bar, and tracking is switched on only
    // after that, so the drop to 0.4 is the first change to be animated.
    front->SetFillAmount(1.0f);
    back->SetFillAmount(1.0f);
    bar->TEST_SetTracking(true);
    bar->OnValueChanged(0.4f);
    EXPECT_FLOAT_EQ(front->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(back->FillAmount(), 1.0f);
    EXPECT_EQ(bar->GetAnimation(), DriverHpBar::Animation::Falling);
    int frames = 0;
    // The limit of 100 frames turns an animation that never ends into a failed check instead of an
    // endless loop.
    while (bar->GetAnimation() != DriverHpBar::Animation::None && frames < 100) {
        world->RunFrame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_FLOAT_EQ(back->FillAmount(), 0.4f);
    EXPECT_LE(frames, 30) << "0.6 of a bar at a full bar per 0.5 s";
    // A drop of 0.6 at a full bar per 0.5 s takes 0.3 s, or 18 frames at 60 a second. The lower
    // bound leaves one frame for rounding and still catches a back that jumps at once.
    EXPECT_GE(frames, 17);
    // Healing: the back jumps up in the restore colour, the front follows.
    bar->OnValueChanged(0.9f);
    EXPECT_FLOAT_EQ(back->FillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(front->FillAmount(), 0.4f);
    EXPECT_EQ(bar->GetAnimation(), DriverHpBar::Animation::Raising);
    // Only compares green with red, so the exact restore colour can be tuned without breaking the
    // test.
    EXPECT_GT(back->GetColor().g, back->GetColor().r * 0.9f);
    for (int i = 0; i < 40; ++i) world->RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(front->FillAmount(), 0.9f);
    EXPECT_EQ(bar->GetAnimation(), DriverHpBar::Animation::None);
}

TEST_F(DriverHpBarTest, TheSameValueAgainChangesNothing) {
    bar->TEST_SetImages(front, back);
    bar->TEST_SetTracking(true);
    bar->OnValueChanged(0.5f);
    // Lets the animation of the first change run out, so that the state and colour compared below
    // belong to a resting bar.
    for (int i = 0; i < 40; ++i) world->RunFrame(1.0 / 60.0);
    const Color before = back->GetColor();
    bar->OnValueChanged(0.5f);
    EXPECT_EQ(bar->GetAnimation(), DriverHpBar::Animation::None);
    EXPECT_EQ(back->GetColor(), before);
}

} // namespace
} // namespace Crashmoor::Testing
