// Keyboard and gamepad in a fight: what each control holds, and the player's car driven
// through the on-screen buttons by triggers, stick and nitro button.
#include "drivers/ControlsUI.h"
#include "drivers/DesktopControls.h"
#include "drivers/InputModule.h"
#include "drivers/PlayerController.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Checks the controls at two depths. The table-driven fixture scripts an input, runs one frame and
// compares DesktopControls::Read() with the expected five flags, without starting a fight. The
// fight fixture starts a session, waits for its input module, and then expects the same kinds of
// input to appear as pressed buttons in the layout and as gas, braking and nitro. Checks follow a
// frame after each change of input, except when the component is disabled, which has to act at
// once.
struct ReadCase {
    const char* name;
    std::function<void(ScriptedInput&)> hold;
    DesktopControls::Held held;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The flags go by position, so H(true, false, false, true, false) is gas with right steering;
// swapping two of them still compiles.
DesktopControls::Held H(bool gas, bool brake, bool left, bool right, bool nitro) { return {gas, brake, left, right, nitro}; }

class DesktopControlsRead : public SessionFixture, public ::testing::WithParamInterface<ReadCase> {};

class DesktopControlsFight : public SessionFixture {
protected:
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        // Stops at the first frame with an active module, so a start may take up to 120 frames.
        // Module() is tested before IsActive() because the manager or its module may not exist
        // yet.
        for (int i = 0; i < 120 && !(Module() && Module()->IsActive()); ++i) Frames(1);
        ASSERT_TRUE(Module() && Module()->IsActive());
        // Also fails when the module's controller is not a ControlsUI, since Layout() casts it.
        // Pressed() relies on this, as it uses the layout without a null check.
        ASSERT_TRUE(Layout());
    }
    // Looked up afresh through the current manager on each call, so no pointer is kept from one
    // frame to the next; null while there is no manager.
    InputModule* Module() const {
        Ref<GameManager> m = GameManager::Current();
        return m ? m->GetPlayerInputModule<InputModule>().Get() : nullptr;
    }
    ControlsUI* Layout() const { return Module() ? dynamic_cast<ControlsUI*>(Module()->InputController()) : nullptr; }
    bool Pressed(ControlButtonID id) const { return Layout()->GetButton(id)->IsPressed(); }
};

} // namespace

TEST_P(DesktopControlsRead, HoldsWhatTheControlsSay) {
    const ReadCase& c = GetParam();
    c.hold(*input);
    Frames(1);
    // Compares all five flags, so a case also fails when its input sets a control it should not.
    EXPECT_EQ(DesktopControls::Read(), c.held);
}

// No name generator is passed, so gtest numbers these cases and PrintTo supplies the readable
// text; that is why the names may contain spaces. The trigger values 0.8 and 0.2 lie on either
// side of the point where a pull counts as gas.
INSTANTIATE_TEST_SUITE_P(
    Controls, DesktopControlsRead,
    ::testing::Values(ReadCase{"nothing", [](ScriptedInput&) {}, H(false, false, false, false, false)},
                      ReadCase{"right trigger is gas", [](ScriptedInput& i) { i.SetGamepadAxis(GamepadAxis::RightTrigger, 0.8f); },
                               H(true, false, false, false, false)},
                      ReadCase{"a light touch of the trigger is not", [](ScriptedInput& i) { i.SetGamepadAxis(GamepadAxis::RightTrigger, 0.2f); },
                               H(false, false, false, false, false)},
                      ReadCase{"left trigger brakes", [](ScriptedInput& i) { i.SetGamepadAxis(GamepadAxis::LeftTrigger, 1.0f); },
                               H(false, true, false, false, false)},
                      ReadCase{"stick up is gas, to the left steers left",
                               [](ScriptedInput& i) {
                                   // Positive Y is up and negative X is left, so one stick sets
                                   // two flags: 0.9 gives gas and -0.7 gives left.
                                   i.SetGamepadAxis(GamepadAxis::LeftY, 0.9f);
                                   i.SetGamepadAxis(GamepadAxis::LeftX, -0.7f);
                               },
                               H(true, false, true, false, false)},
                      ReadCase{"stick down brakes, to the right steers right",
                               [](ScriptedInput& i) {
                                   i.SetGamepadAxis(GamepadAxis::LeftY, -0.9f);
                                   i.SetGamepadAxis(GamepadAxis::LeftX, 0.6f);
                               },
                               H(false, true, false, true, false)},
                      ReadCase{"south button is nitro", [](ScriptedInput& i) { i.Press(KeyCode::JoystickButton0); }, H(false, false, false, false, true)},
                      ReadCase{"right shoulder is nitro", [](ScriptedInput& i) { i.Press(KeyCode::JoystickButton10); }, H(false, false, false, false, true)},
                      ReadCase{"W and D on the keyboard",
                               [](ScriptedInput& i) {
                                   i.Press(KeyCode::W);
                                   i.Press(KeyCode::D);
                               },
                               H(true, false, false, true, false)},
                      ReadCase{"Space brakes, Left Shift burns nitro",
                               [](ScriptedInput& i) {
                                   i.Press(KeyCode::Space);
                                   i.Press(KeyCode::LeftShift);
                               },
                               H(false, true, false, false, true)}));

TEST_F(DesktopControlsFight, TriggersStickAndButtonDriveTheCarThroughTheButtons) {
    StartFight();
    input->SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    Frames(1);
    EXPECT_TRUE(Pressed(ControlButtonID::Gas));
    EXPECT_TRUE(Module()->GasPressed());
    input->SetGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Frames(1);
    EXPECT_TRUE(Pressed(ControlButtonID::RightSteer));
    // Jumps from 1 to -1 with no centred frame between, so a single frame has to release the right
    // button and press the left one.
    input->SetGamepadAxis(GamepadAxis::LeftX, -1.0f);
    Frames(1);
    EXPECT_TRUE(Pressed(ControlButtonID::LeftSteer));
    EXPECT_FALSE(Pressed(ControlButtonID::RightSteer)) << "a change of side never holds both";
    input->Press(KeyCode::JoystickButton0);
    Frames(1);
    EXPECT_TRUE(Layout()->IsNitroEnabled());
    // These four changes share one frame: gas, nitro and steering must be let go in the same frame
    // that starts the braking.
    input->Release(KeyCode::JoystickButton0);
    input->SetGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
    input->SetGamepadAxis(GamepadAxis::LeftX, 0.0f);
    input->SetGamepadAxis(GamepadAxis::LeftTrigger, 1.0f);
    Frames(1);
    EXPECT_FALSE(Module()->GasPressed());
    EXPECT_FALSE(Layout()->IsNitroEnabled());
    EXPECT_TRUE(Module()->IsBraking());
    input->SetGamepadAxis(GamepadAxis::LeftTrigger, 0.0f);
    Frames(1);
    // Checks all the buttons, not just the brake released last, so one left stuck by an earlier
    // step shows up here.
    for (ControlButtonID id : {ControlButtonID::Gas, ControlButtonID::Brake, ControlButtonID::LeftSteer, ControlButtonID::RightSteer,
                               ControlButtonID::Nitro})
        EXPECT_FALSE(Pressed(id)) << static_cast<int>(id);
}

TEST_F(DesktopControlsFight, ItLetsGoWhenDisabled) {
    StartFight();
    input->SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    Frames(1);
    // Without a button really held, the checks after disabling would pass for nothing.
    ASSERT_TRUE(Pressed(ControlButtonID::Gas));
    // The trigger stays at 1.0 and no frame follows, so the release has to come from the disabling
    // itself and not from another reading of the input.
    GameSessionContainer::Instance()->GameSessionObject()->GetComponent<DesktopControls>()->SetEnabled(false);
    EXPECT_FALSE(Pressed(ControlButtonID::Gas));
    EXPECT_FALSE(Module()->GasPressed());
}
