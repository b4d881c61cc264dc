// The game's on-screen controls take real pointers through the UI layer: a finger sliding
// over a zone presses it, the stick follows the finger that landed on it.
#include "drivers/ButtonZone.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/VirtualJoystick.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {
class OnScreenControls : public UiFixture {};
} // namespace

TEST_F(OnScreenControls, AFingerSlidingOntoAZonePressesItAndOffReleasesIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* gasObject = MakeElement(canvas, "Gas", Vector2(0.0f), Vector2(1100.0f, 100.0f), Vector2(150.0f));
    gasObject->AddComponent<Image>();
    auto* gas = gasObject->AddComponent<ButtonZone>();
    Frame();
    input->BeginTouch(0, Vector2(800.0f, 100.0f)); // lands beside the zone
    Frame();
    EXPECT_FALSE(gas->IsPressed());
    input->MoveTouch(0, Vector2(1100.0f, 100.0f));
    Frame();
    EXPECT_TRUE(gas->HasPointer(0));
    input->BeginTouch(1, Vector2(1110.0f, 90.0f)); // a second thumb on it too
    Frame();
    input->MoveTouch(0, Vector2(800.0f, 100.0f));
    Frame();
    EXPECT_TRUE(gas->IsPressed()) << "the second finger still holds it";
    input->EndTouch(1);
    Frame();
    EXPECT_FALSE(gas->IsPressed());
}

TEST_F(OnScreenControls, TheStickFollowsTheFingerThatLandedOnIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* stickObject = MakeElement(canvas, "Stick", Vector2(0.0f), Vector2(300.0f, 280.0f), Vector2(320.0f));
    stickObject->AddComponent<JoystickView>();
    auto* stick = stickObject->AddComponent<VirtualJoystick>();
    Frame();
    EXPECT_FLOAT_EQ(stick->Radius(), 160.0f) << "half the stick's rectangle";
    input->BeginTouch(2, Vector2(300.0f, 280.0f));
    Frame();
    input->MoveTouch(2, Vector2(300.0f + 160.0f, 280.0f)); // a full radius to the right
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    input->EndTouch(2);
    Frame();
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
}
