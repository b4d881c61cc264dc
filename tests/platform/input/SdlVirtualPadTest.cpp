// A gamepad through SDL itself: a virtual controller (SDL_JoystickAttachVirtual) with no
// window and the dummy video driver, its events read from SDL's queue into the backend,
// as the window's loop does. The stick feeds "Horizontal" and "Vertical", the triggers and
// buttons arrive as the game reads them, and unplugging the pad lets go of it.
#include "platform/input/InputFixture.h"
#include "platform/input/SdlInputBackend.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

#include <cstdlib>

namespace Crashmoor {
namespace {

class SdlVirtualPadTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
        started = true;
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        Input::SetBackend(sdl);
        Drain();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the backend opened the pad SDL reported";
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Drain();
        sdl.reset();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        InputFixture::TearDown();
    }
    // SDL's queue into the backend, as the window's loop hands it on.
    void Drain() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0); }
    void Step() {
        Drain();
        Frame();
    }

    std::shared_ptr<SdlInputBackend> sdl = std::make_shared<SdlInputBackend>();
    bool started = false;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace

TEST_F(SdlVirtualPadTest, StickFeedsHorizontalAndVerticalWithYUp) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -16384); // pushed up: SDL counts y down
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.5f, 1e-3f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 3000); // inside the dead zone
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(SdlVirtualPadTest, TriggersAndButtonsArriveAsTheGameReadsThem) {
    // A virtual pad's triggers span the joystick's whole range: -32768 is let go, 0 half
    // pulled, 32767 pulled all the way (SDL maps them to 0 .. 32767 for the game).
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Step();
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 1.0f);
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftTrigger), 0.5f, 1e-3f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton10));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
}

TEST_F(SdlVirtualPadTest, UnpluggingThePadLetsGoOfIt) {
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
}

} // namespace Crashmoor
