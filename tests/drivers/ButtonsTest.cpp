// Game buttons pressed by fingers: several fingers on one button, hidden buttons, and the
// hold button's down and up.
#include "drivers/ButtonZone.h"
#include "drivers/HoldButton.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

// Presses buttons by calling their pointer methods with finger ids, then compares the ordered
// record of raised events with the expected list. A log must be built before the first press,
// since it hears only what happens after it subscribes. Its callbacks hold a pointer to the log
// itself, so it has to stay where it was built. The record is declared ahead of the subscriptions,
// so it exists before they are made and outlives them.
struct ZoneLog {
    std::vector<std::string> calls;
    Subscription enter, exit;
    explicit ZoneLog(ButtonZone& z)
        : enter(z.OnPointerEnterZoneEvent.Subscribe([this] { calls.push_back("enter"); })),
          exit(z.OnPointerExitZoneEvent.Subscribe([this] { calls.push_back("exit"); })) {}
};

class ButtonZoneTest : public ::testing::Test {
protected:
    // Declared first because the initializers below create their objects in it, in order: the
    // panel, the button under it, then the zone on the button.
    World world;
    GameObject* panel = world.CreateObject("Panel");
    GameObject* object = world.CreateObject("Gas", panel);
    GameObject* pressedView = world.CreateObject("Pressed", object);
    ButtonZone* zone = object->AddComponent<ButtonZone>();
};

TEST_F(ButtonZoneTest, PressedWhileAnyFingerIsOn) {
    ZoneLog log(*zone);
    zone->PointerEnter(1);
    zone->PointerEnter(2);
    // Fingers 1 and 2 are on; with 1 gone, 2 still holds the zone, so no exit may be raised until
    // 2 leaves as well.
    zone->PointerExit(1);
    EXPECT_TRUE(zone->IsPressed());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter"}));
    zone->PointerExit(2);
    EXPECT_FALSE(zone->IsPressed());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ButtonZoneTest, AFingerThatWasNeverOnChangesNothing) {
    ZoneLog log(*zone);
    zone->PointerExit(7);
    zone->PointerEnter(1);
    zone->PointerEnter(1);
    // Finger 7 never entered, so its exit must not release the press that belongs to finger 1. The
    // repeated enter of finger 1 must not raise a second event either.
    zone->PointerExit(7);
    EXPECT_TRUE(zone->IsPressed());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter"}));
}

TEST_F(ButtonZoneTest, HidingLetsGoAndAHiddenZoneTakesNoFinger) {
    ZoneLog log(*zone);
    zone->PointerEnter(1);
    // Hides the parent, not the button's own object, so the zone has to react to being hidden from
    // above. The exit in the log comes from this line, as no finger is lifted.
    panel->SetActive(false);
    EXPECT_FALSE(zone->IsPressed());
    zone->PointerEnter(2);
    EXPECT_FALSE(zone->IsPressed());
    panel->SetActive(true);
    zone->PointerEnter(1); // the same finger presses again once shown
    EXPECT_TRUE(zone->IsPressed());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST(HoldButtonTest, DownAndUpAfterItsOwnLookWithSeveralFingers) {
    World world;
    GameObject* object = world.CreateObject("Jump");
    HoldButton* button = object->AddComponent<HoldButton>();
    std::vector<std::string> calls;
    // The held state is read inside the callback, so "down held" and a plain "up" show that the
    // button updates itself before it raises either event.
    Subscription down = button->OnPointerDownEvent.Subscribe([&] { calls.push_back(button->IsHeld() ? "down held" : "down"); });
    Subscription up = button->OnPointerUpEvent.Subscribe([&] { calls.push_back(button->IsHeld() ? "up held" : "up"); });
    button->PointerDown(1);
    button->PointerDown(2);
    button->PointerUp(1);
    button->PointerUp(2);
    // A second lift of a finger already gone must not add another "up".
    button->PointerUp(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"down held", "up"}));
    button->PointerDown(3);
    // Finger 3 is still down here, so the last "up" comes from the hiding alone.
    object->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"down held", "up", "down held", "up"}));
}

} // namespace
