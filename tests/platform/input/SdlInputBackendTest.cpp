/*
 * Feeds hand-made SDL events straight into the backend, with no SDL window or event queue, and
 * checks what the game then reads through Input. The builders at the top make one event each; the
 * fixture puts the backend in charge of an 800 x 600 window. Events handed to HandleEvent show up
 * in Input after the next Frame(), so a test can pack several events into one frame. Positions
 * come in with y counted down from the top and must come out counted up from the bottom.
 */
#include "platform/input/InputFixture.h"
#include "platform/input/SdlInputBackend.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

#include <cstring>

namespace Crashmoor {
namespace {

// SDL_Event is a union, so the whole of it is cleared first: a field that is not set here then
// reads as zero instead of as stack garbage. The other builders do the same.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}
// x and y are in window units from the top left. The default `which` is an ordinary mouse;
// SDL_TOUCH_MOUSEID marks an event SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// x and y are fractions of the window, 0 to 1, with y counted down. The device tells a touch
// screen from SDL_MOUSE_TOUCHID, which marks a finger made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// The value is SDL's raw range, -32768 to 32767, and for a stick's y axis a negative value means
// up.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}
SDL_Event Simple(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}
// For a size change, data1 is the new width and data2 the new height.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e = Simple(SDL_WINDOWEVENT);
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

class SdlInputBackendTest : public InputFixture {
protected:
    // The base SetUp goes first so that nothing it installs can replace this backend. The window
    // size must be known before any pointer event, because it is needed to flip y and to scale
    // finger positions.
    void SetUp() override {
        InputFixture::SetUp();
        sdl->SetWindowSize(800, 600);
        Input::SetBackend(sdl);
    }
    void TearDown() override {
        InputFixture::TearDown();
        // The quit request is kept by Application, not by the fixture, and would otherwise carry
        // over into the next test.
        Application::ResetQuit();
    }
    std::shared_ptr<SdlInputBackend> sdl = std::make_shared<SdlInputBackend>();
};

TEST_F(SdlInputBackendTest, KeysByScanCodeWithRepeatsIgnored) {
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "a key repeat is no new press";
    sdl->HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    sdl->HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "a tap inside one frame";

    struct Case {
        SDL_Scancode code;
        KeyCode key;
    };
    // The last two rows are the special ones: the back button shares Escape, and a key without a
    // counterpart, here F13, gives None.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},         {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},    {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_5, KeyCode::Keypad5}, {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_F13, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInputBackend::KeyFromScancode(c.code), c.key) << c.code;
}

TEST_F(SdlInputBackendTest, MouseInScreenPixelsFromTheBottomLeft) {
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL numbers the middle button 2 and the right one 3, while Input counts left 0, right 1,
    // middle 2, so the backend has to swap the two.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // y is turned over against the window height: 600 - 50 = 550.
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 550));

    SDL_Event motion = Simple(SDL_MOUSEMOTION);
    motion.motion.x = 10;
    motion.motion.y = 600;
    sdl->HandleEvent(motion);
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 600));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 0));

    // SDL's made-up mouse events for touches are left to the game's own simulation.
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 0));

    // High-density screen: two pixels per window unit.
    sdl->SetWindowSize(400, 300, 2.0f);
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 100));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // Flip first in window units, then scale: x = 100 * 2 = 200 and y = (300 - 100) * 2 = 400.
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 400));
}

TEST_F(SdlInputBackendTest, FingersGetSmallIdsAndWindowPositions) {
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f));
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)); // made up from the mouse
    Frame();
    // Three fingers went in, but the one from SDL_MOUSE_TOUCHID is dropped; counting it would turn
    // a mouse click into a touch.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x = 0.25 * 800 = 200 and y = (1 - 0) * 600 = 600, the top edge. The id is 0 although SDL
    // called the finger 9001.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 600));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 300));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is the primary pointer";

    sdl->HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    sdl->HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.0f));
    Frame();
    // A lifted finger stays in the list for the frame that reports its end, so finger 77 is still
    // at index 1 here.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 450));

    // The freed id is reused by the next finger.
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Index and id differ from here on: the ended touch has left the list, finger 77 moved up to
    // index 0 with its id 1, and the new finger follows it with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputBackendTest, GamepadsCombineWithYUp) {
    sdl->HandleEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 20000));
    sdl->HandleEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -16384)); // stick pushed up
    sdl->HandleEvent(PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    sdl->HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A));
    sdl->HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, 8, SDL_CONTROLLER_BUTTON_A));
    Frame();
    // Pad 3 gives about 0.61 and pad 8 gives -1. The larger magnitude wins; a sum would give about
    // -0.39.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f) << "the pad pushed furthest";
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.5f, 1e-4f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));

    sdl->HandleEvent(PadButton(SDL_CONTROLLERBUTTONUP, 8, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0)) << "still held on the other pad";

    // No button-up or axis event comes for pad 3, so its removal alone has to release A and centre
    // its stick. Pad 8 keeps its own push to the left.
    SDL_Event removed = Simple(SDL_CONTROLLERDEVICEREMOVED);
    removed.cdevice.which = 3;
    sdl->HandleEvent(removed);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(SdlInputBackendTest, LosingFocusLetsGoOfEverything) {
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    sdl->HandleEvent(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 20000));
    Frame();
    // Only the focus event is sent. A release that happens while another window has the focus may
    // never arrive, so the backend must let go of key, finger and stick by itself. The touch ends
    // as Canceled, not Ended, so that it doesn't pass for a deliberate lift.
    sdl->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::AnyKey());

    // A later finger event for the lost finger changes nothing.
    sdl->HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputBackendTest, ResizingMovesTheOrigin) {
    sdl->HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 400));
    sdl->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100));
    Frame();
    // The new height counts for the click that follows it: 400 - 100 = 300, where the old height
    // would give 500.
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 300));
}

TEST_F(SdlInputBackendTest, QuitEventsAskTheApplicationToQuit) {
    for (Uint32 type : {SDL_QUIT, SDL_APP_TERMINATING}) {
        // Cleared on each pass, or the second event type would pass on the request left by the
        // first.
        Application::ResetQuit();
        sdl->HandleEvent(Simple(type));
        EXPECT_TRUE(Application::QuitRequested()) << type;
    }
}

} // namespace
} // namespace Crashmoor
