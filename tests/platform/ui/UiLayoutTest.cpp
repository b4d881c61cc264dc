// Layout: anchors, pivots, the canvas's scale factor and the safe area.
#include "platform/ui/UiFixture.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {
class UiLayout : public UiFixture {};

// Compares the corners within a hundredth of a pixel. Min is the lower left corner, as y grows
// upwards.
void ExpectRect(const UiRect& r, Vector2 min, Vector2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}
} // namespace

TEST_F(UiLayout, AnchorsAndPivotsPlaceTheRectangle) {
    // Inputs in reference pixels, then the expected corners on the 1280 × 720 screen, where the
    // scale is 1.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 min, max;
    };
    // The size is added to the span between the anchors. Centred, the anchors meet at (640, 360)
    // and 100 × 50 around it starts at (590, 335). Stretched, the span is the whole canvas, so a
    // size of -40 leaves 1240 pixels, 20 free on each side. With the pivot at (1, 1) the offset
    // places the top right corner: 1280 - 20 = 1260.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {20, 10}, {100, 50}, {20, 10}, {120, 60}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50}, {1160, 660}, {1260, 710}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1260, 710}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1280, 80}},
    };
    GameObject* canvas = MakeCanvas();
    // The objects of earlier cases stay in the canvas as siblings. They do not affect each other,
    // since a rectangle depends on its parent and its own fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world->CreateObject(c.name, canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.size;
        // Comes after the fields are set: it works out the rectangle, and the object's position,
        // that are read next.
        ui->Layout();
        ExpectRect(r->Rect(), c.min, c.max);
        // The object's position is the rectangle's centre.
        EXPECT_NEAR(o->GetTransform().Position().x, r->Rect().Center().x, 0.01f);
        EXPECT_NEAR(o->GetTransform().Position().y, r->Rect().Center().y, 0.01f);
    }
}

TEST_F(UiLayout, ChildrenLayOutInsideTheirParent) {
    GameObject* canvas = MakeCanvas();
    // Spans (100, 100) to (500, 300): its centre is at (300, 200) and the size is 400 × 200.
    GameObject* panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(300.0f, 200.0f), Vector2(400.0f, 200.0f));
    // Anchored to the panel's top right corner, (500, 300). The offset puts its centre at (490,
    // 290), so its own corner touches the panel's.
    GameObject* child = MakeElement(panel, "Child", Vector2(1.0f, 1.0f), Vector2(-10.0f, -10.0f), Vector2(20.0f, 20.0f));
    ui->Layout();
    ExpectRect(child->GetComponent<RectTransform>()->Rect(), {480, 280}, {500, 300});
}

TEST_F(UiLayout, ScaleFactorFollowsTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // A match of 0 takes the width ratio and 1 the height ratio. For 1920 × 2160 these are 1 and
    // 2, and 0.5 gives sqrt(1 × 2) = 1.41421, not the arithmetic mean 1.5.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},      // the reference screen
        {{960, 540}, 0.5f, 0.5f},        // half of it
        {{3840, 2160}, 0.0f, 2.0f},      // matching width
        {{1920, 2160}, 1.0f, 2.0f},      // matching height
        {{1920, 2160}, 0.0f, 1.0f},      // the same screen, matching width
        {{1920, 2160}, 0.5f, 1.41421f},  // in between: the geometric mean
    };
    // Built by hand and not by MakeCanvas, so it keeps the default reference of 1920 × 1080 that
    // the expected scales are based on.
    GameObject* o = world->CreateObject("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// Expand fits the whole reference screen inside the safe area: the smaller ratio wins,
// whichever side it is on.
TEST_F(UiLayout, ExpandFitsTheReferenceScreenInsideTheSafeArea) {
    struct Case {
        const char* name;
        Vector2 screen, safe;
        float scale;
    };
    // On the tablet the ratios are 1024/1920 = 0.5333 and 768/1080 = 0.7111, and the smaller is
    // used. With the deep notches the safe width gives 1800/1920 = 0.9375, less than the height's
    // 1.
    const Case cases[] = {
        {"16:9, the reference's shape", {1280, 720}, {1280, 720}, 0.666667f},
        {"4:3 tablet: the width decides", {1024, 768}, {1024, 768}, 0.533333f},
        {"20:9 phone: the height decides", {2400, 1080}, {2400, 1080}, 1.0f},
        {"20:9 phone, notches at both sides", {2400, 1080}, {2180, 1080}, 1.0f},
        {"notches so deep the width decides", {2400, 1080}, {1800, 1080}, 0.9375f},
    };
    GameObject* o = world->CreateObject("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::Expand);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float scale = canvas->ScaleFactorFor(c.screen, c.safe);
        EXPECT_NEAR(scale, c.scale, 1e-4f);
        // Checks the purpose as well as the number: the scaled reference must fit the safe area on
        // both sides, with a little room for rounding.
        EXPECT_LE(1920.0f * scale, c.safe.x + 0.01f);
        EXPECT_LE(1080.0f * scale, c.safe.y + 0.01f);
    }
    // The default mode ignores the safe area: a notch does not shrink the HUD.
    canvas->SetScaleMode(CanvasScaleMode::MatchWidthOrHeight);
    EXPECT_NEAR(canvas->ScaleFactorFor({2400, 1080}, {1800, 1080}), canvas->ScaleFactorFor({2400, 1080}), 1e-6f);
}

TEST_F(UiLayout, ReferencePixelsAreScaledOnAPhoneScreen) {
    // Set before the layout. MakeCanvas uses a 1280 × 720 reference, so the scale becomes 2.
    ui->SetScreenSize(2560, 1440); // twice the reference
    GameObject* canvas = MakeCanvas();
    GameObject* o = MakeElement(canvas, "Button", Vector2(0.0f), Vector2(100.0f, 100.0f), Vector2(80.0f, 40.0f));
    ui->Layout();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 2.0f);
    // Both offset and size are doubled: the centre is at (200, 200) and the size is 160 × 80.
    ExpectRect(o->GetComponent<RectTransform>()->Rect(), {120, 160}, {280, 240});
}

TEST_F(UiLayout, SafeAreaKeepsElementsClearOfTheNotch) {
    // In screen pixels, with 88 taken off at the left and the right.
    ui->SetSafeArea(UiRect{Vector2(88.0f, 0.0f), Vector2(1280.0f - 88.0f, 720.0f)});
    GameObject* canvas = MakeCanvas();
    GameObject* safe = world->CreateObject("Safe", canvas);
    // The safe area applies to the element that asks for it, not to the canvas itself, so a
    // background placed directly in the canvas can still reach the screen's edges.
    safe->AddComponent<RectTransform>()->SetFitSafeArea(true);
    // Needs no setting of its own. Its anchor is the corner of Safe, at x = 88, and its centre
    // lies half its size away, so its left edge is exactly at 88.
    GameObject* corner = MakeElement(safe, "Corner", Vector2(0.0f), Vector2(50.0f, 50.0f), Vector2(100.0f, 100.0f));
    ui->Layout();
    ExpectRect(safe->GetComponent<RectTransform>()->Rect(), {88, 0}, {1192, 720});
    ExpectRect(corner->GetComponent<RectTransform>()->Rect(), {88, 0}, {188, 100});
}

// Canvases draw by sorting order, ties in scene order, whichever was made or enabled first;
// the list follows canvases that are hidden, disabled, re-sorted or moved in the scene.
TEST_F(UiLayout, CanvasesDrawBySortingOrderThenSceneOrder) {
    GameObject* hud = MakeCanvas("Hud", 0);
    GameObject* menu = MakeCanvas("Menu", 0);
    GameObject* top = MakeCanvas("Top", 5);
    for (GameObject* c : {top, menu, hud}) MakeButton(c, "B", Vector2(100.0f, 100.0f), Vector2(50.0f, 50.0f));
    auto topmost = [&] {
        Frame();
        Component* hit = ui->HitTest(Vector2(100.0f, 100.0f));
        return hit ? hit->GetGameObject().Parent()->Name() : std::string("none");
    };
    EXPECT_EQ(topmost(), "Top");
    top->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(topmost(), "Menu"); // made after Hud: drawn over it
    hud->SetAsLastSibling();
    EXPECT_EQ(topmost(), "Hud");
    hud->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(topmost(), "Menu");
    menu->SetActive(false);
    EXPECT_EQ(topmost(), "Hud");
    top->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(topmost(), "Top");
    // Gone at the end of the frame: between frames nothing destroyed is hit, and the next
    // frame lays out without it.
    world->Destroy(top);
    Frame();
    EXPECT_EQ(ui->HitTest(Vector2(100.0f, 100.0f)), nullptr);
    EXPECT_EQ(topmost(), "Hud");
    // A canvas inside another is part of it, not a canvas of its own.
    GameObject* inner = MakeCanvas("Inner", 9);
    MakeButton(inner, "B", Vector2(100.0f, 100.0f), Vector2(50.0f, 50.0f));
    inner->SetParent(menu, false);
    menu->SetActive(true);
    EXPECT_EQ(topmost(), "Menu");
}

// An element sits at its rectangle's centre: after its anchors change, after its parent
// moves it, and after game code puts it somewhere else.
TEST_F(UiLayout, ElementsAreKeptAtTheirRectangle) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(200.0f, 200.0f), Vector2(100.0f, 100.0f));
    GameObject* dot = MakeElement(panel, "Dot", Vector2(0.5f), Vector2(10.0f, 0.0f), Vector2(4.0f, 4.0f));
    auto centreOf = [](GameObject* o) { return Vector2(o->GetTransform().Position()); };
    Frame();
    EXPECT_EQ(centreOf(dot), Vector2(210.0f, 200.0f));
    panel->GetComponent<RectTransform>()->anchoredPosition = Vector2(300.0f, 100.0f);
    Frame();
    EXPECT_EQ(centreOf(panel), Vector2(300.0f, 100.0f));
    EXPECT_EQ(centreOf(dot), Vector2(310.0f, 100.0f));
    dot->GetTransform().SetPosition(Vector3(0.0f));
    Frame();
    EXPECT_EQ(centreOf(dot), Vector2(310.0f, 100.0f));
    panel->GetTransform().SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    Frame();
    EXPECT_EQ(centreOf(panel), Vector2(300.0f, 100.0f));
    EXPECT_EQ(centreOf(dot), Vector2(310.0f, 100.0f));
}
