// Pointers: topmost first, several fingers at once, sliding on and off, groups and masks.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoleMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {
// Adds an event log to the UI world, so that tests can compare the whole order of events and not
// just the final state. The subscriptions are declared after the log and are destroyed before it;
// both go before the base class takes down the world with its buttons.
class UiPointer : public UiFixture {
protected:
    // Records every event of a button as "name:event:pointer".
    void Record(Button* b, const std::string& name) {
        // The name is captured by value: callers pass literals, and the temporary string made from
        // one is gone when Record returns.
        _tokens.push_back(b->OnPointerDownEvent.Subscribe([this, name](int p) { log.push_back(name + ":down:" + std::to_string(p)); }));
        _tokens.push_back(b->OnPointerUpEvent.Subscribe([this, name](int p) { log.push_back(name + ":up:" + std::to_string(p)); }));
        _tokens.push_back(b->OnPointerEnterEvent.Subscribe([this, name](int p) { log.push_back(name + ":enter:" + std::to_string(p)); }));
        _tokens.push_back(b->OnPointerExitEvent.Subscribe([this, name](int p) { log.push_back(name + ":exit:" + std::to_string(p)); }));
        // A click carries no pointer number, so its entry has just two parts.
        _tokens.push_back(b->OnClickEvent.Subscribe([this, name] { log.push_back(name + ":click"); }));
    }
    std::vector<std::string> log;

private:
    std::vector<Subscription> _tokens;
};
} // namespace

TEST_F(UiPointer, TheTopmostElementTakesThePointer) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    Button* under = MakeButton(low, "Under", Vector2(100.0f), Vector2(100.0f));
    Button* over = MakeButton(high, "Over", Vector2(100.0f), Vector2(100.0f));
    // First covers x from 350 to 450 and Second from 370 to 470. The point 410 lies in both and
    // 360 in First alone.
    Button* sibling1 = MakeButton(low, "First", Vector2(400.0f), Vector2(100.0f));
    Button* sibling2 = MakeButton(low, "Second", Vector2(420.0f), Vector2(100.0f));
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(100.0f)), over) << "a higher sorting order is on top";
    EXPECT_EQ(ui->HitTest(Vector2(410.0f)), sibling2) << "a later sibling is on top";
    EXPECT_EQ(ui->HitTest(Vector2(360.0f)), sibling1);
    EXPECT_EQ(ui->HitTest(Vector2(900.0f)), nullptr);
    over->GetGameObject().SetActive(false);
    // Hit tests work on the state of the last layout, so it is run again after each change.
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(100.0f)), under) << "a hidden element is not hit";
}

TEST_F(UiPointer, AnElementThatIsNotATargetLetsPointersThrough) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "Button", Vector2(100.0f), Vector2(100.0f));
    GameObject* label = MakeElement(canvas, "Label", Vector2(0.0f), Vector2(100.0f), Vector2(100.0f));
    Image* cover = label->AddComponent<Image>();
    ui->Layout();
    // The plain image takes the hit but has no button to answer it, so the result is null and the
    // search does not go on to the button below.
    EXPECT_EQ(ui->HitTest(Vector2(100.0f)), nullptr) << "a covering target blocks";
    cover->SetRaycastTarget(false);
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(100.0f)), button);
}

TEST_F(UiPointer, FingersPressSeveralButtonsAtOnce) {
    GameObject* canvas = MakeCanvas();
    Button* gas = MakeButton(canvas, "gas", Vector2(1100.0f, 100.0f), Vector2(150.0f));
    Button* left = MakeButton(canvas, "left", Vector2(100.0f, 100.0f), Vector2(150.0f));
    Record(gas, "gas");
    Record(left, "left");
    // No explicit Layout in this test: running a frame also lays out the UI, so the buttons have
    // their places before the fingers land.
    Frame();
    input->BeginTouch(0, Vector2(1100.0f, 100.0f));
    input->BeginTouch(1, Vector2(100.0f, 100.0f));
    Frame();
    EXPECT_TRUE(gas->IsPressed());
    EXPECT_TRUE(left->IsPressed());
    input->EndTouch(0);
    Frame();
    EXPECT_FALSE(gas->IsPressed());
    EXPECT_TRUE(left->IsPressed()) << "lifting one finger leaves the other";
    // Each finger enters before it presses. Lifting gives up, then click, then exit, and the click
    // comes because the finger is still over the button it pressed. Finger 1 is never lifted, so
    // "left" has no up.
    const std::vector<std::string> expected = {"gas:enter:0", "gas:down:0", "left:enter:1", "left:down:1",
                                               "gas:up:0",    "gas:click",  "gas:exit:0"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointer, AFingerSlidingAcrossButtonsEntersAndLeavesThem) {
    GameObject* canvas = MakeCanvas();
    Button* left = MakeButton(canvas, "left", Vector2(100.0f, 100.0f), Vector2(150.0f));
    Button* right = MakeButton(canvas, "right", Vector2(300.0f, 100.0f), Vector2(150.0f));
    Record(left, "left");
    Record(right, "right");
    Frame();
    input->BeginTouch(3, Vector2(100.0f, 100.0f));
    Frame();
    // Jumps from one button to the other within a frame, past the gap between them (x from 175 to
    // 225).
    input->MoveTouch(3, Vector2(300.0f, 100.0f));
    Frame();
    EXPECT_EQ(right->PointersInside(), 1);
    EXPECT_EQ(left->PointersInside(), 0);
    input->EndTouch(3);
    Frame();
    // The press stays with the button where it began: "left" gets the up even though the finger is
    // over "right" by then. "right" sees the finger enter and exit but no down or up, so sliding
    // onto a button does not press it.
    const std::vector<std::string> expected = {"left:enter:3", "left:down:3", "left:exit:3", "right:enter:3",
                                               "left:up:3",    "right:exit:3"};
    EXPECT_EQ(log, expected) << "no click: the finger came up elsewhere";
}

TEST_F(UiPointer, TheMouseIsOneMoreFingerWhileItsButtonIsHeld) {
    GameObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "b", Vector2(200.0f), Vector2(100.0f));
    Record(b, "b");
    // Moves the mouse without holding its button, so there is no pointer for the UI yet and not
    // even an enter is logged.
    input->MovePointer(Vector2(200.0f));
    Frame();
    EXPECT_TRUE(log.empty()) << "hovering presses nothing";
    input->PressPointer(Vector2(200.0f));
    Frame();
    input->ReleasePointer();
    Frame();
    // The mouse has pointer number -1, which keeps it apart from touches, numbered here from 0. It
    // enters in the frame of the press and exits in that of the release, although it never moved.
    const std::vector<std::string> expected = {"b:enter:-1", "b:down:-1", "b:up:-1", "b:click", "b:exit:-1"};
    EXPECT_EQ(log, expected);
}

TEST_F(UiPointer, AButtonDestroyedUnderAFingerIsForgotten) {
    GameObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "b", Vector2(200.0f), Vector2(100.0f));
    Frame();
    input->BeginTouch(0, Vector2(200.0f));
    Frame();
    // Destroyed while finger 0 still holds it down. The next frame runs with the finger in place
    // and the one after with its release, the two moments when a stale pointer to the button would
    // be used.
    world->Destroy(&b->GetGameObject());
    Frame();
    input->EndTouch(0);
    Frame(); // no event reaches the destroyed button (ASan would see it)
    EXPECT_EQ(ui->HitTest(Vector2(200.0f)), nullptr);
}

TEST_F(UiPointer, AlphaGroupsCanTakeAPanelOutOfThePointersWay) {
    GameObject* canvas = MakeCanvas();
    Button* under = MakeButton(canvas, "under", Vector2(200.0f), Vector2(100.0f));
    GameObject* panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(200.0f), Vector2(300.0f));
    // Placed from the panel's lower left corner at (50, 50), so its centre is (200, 200), right
    // over "under".
    Button* inPanel = MakeButton(panel, "inPanel", Vector2(150.0f), Vector2(100.0f));
    auto* group = panel->AddComponent<CanvasGroup>();
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(200.0f)), inPanel);
    // The group sits on the panel but governs the button inside it. Interactable decides whether
    // that button answers; blocking, changed below, decides whether pointers stop at it at all.
    group->SetInteractable(false);
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(200.0f)), nullptr) << "not interactable: it still covers what is under it";
    group->SetBlocksRaycasts(false);
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(200.0f)), under) << "not blocking: pointers reach below";
}

TEST_F(UiPointer, AHoleMaskPassesPointersOnlyThroughItsHole) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* target = MakeButton(canvas, "target", Vector2(600.0f, 300.0f), Vector2(100.0f));
    Button* other = MakeButton(canvas, "other", Vector2(200.0f, 300.0f), Vector2(100.0f));
    GameObject* maskObject = world->CreateObject("Mask", canvas);
    auto* r = maskObject->AddComponent<RectTransform>();
    // Anchored to both corners with no extra size, the mask covers the whole canvas. It is also
    // the last sibling and so lies above both buttons.
    r->anchorMin = Vector2(0.0f);
    r->anchorMax = Vector2(1.0f);
    r->sizeDelta = Vector2(0.0f);
    auto* mask = maskObject->AddComponent<HoleMask>();
    // The hole is given as the target's rectangle, here (550, 250) to (650, 350).
    mask->SetHole(target->GetComponent<RectTransform>());
    ui->Layout();
    EXPECT_EQ(ui->HitTest(Vector2(600.0f, 300.0f)), target);
    // TopmostGraphic names what is hit even if it is no control, while HitTest gives null there.
    // The two together show that the mask, not an empty spot, stopped the pointer.
    EXPECT_EQ(ui->TopmostGraphic(Vector2(200.0f, 300.0f)), mask);
    EXPECT_EQ(ui->HitTest(Vector2(200.0f, 300.0f)), nullptr) << other->Name() << " is covered by the mask";
}

TEST_F(UiPointer, ASliderFollowsTheFingerAndReportsChanges) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = MakeElement(canvas, "Slider", Vector2(0.0f), Vector2(300.0f, 100.0f), Vector2(400.0f, 40.0f));
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    // The track runs from x = 100 to 500. A touch at 200 is a quarter along, so the value is 10 +
    // 0.25 × 10 = 12.5.
    slider->SetRange(10.0f, 20.0f);
    std::vector<float> values;
    Subscription token = slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Frame();
    input->BeginTouch(0, Vector2(200.0f, 100.0f)); // a quarter along
    Frame();
    input->MoveTouch(0, Vector2(900.0f, 100.0f)); // past the end: clamped
    Frame();
    input->EndTouch(0);
    Frame();
    // One value from the press, which sets the slider without any drag, and one from the move.
    // Lifting the finger reports nothing.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 20.0f);
    // The slider already stands at its upper end after the clamped drag, so this sets what it has
    // and must not notify.
    slider->SetValue(20.0f);
    EXPECT_EQ(values.size(), 2u) << "the same value again is no change";
}
