/*
 * Checks what the key, mouse button and pointer queries report on each frame. Changes made on the
 * script stay unseen until Frame polls them. Held describes the state after that poll, while down
 * and up mark a change and last for that one frame. Most tests therefore alternate between
 * changing the script, running a frame and reading.
 */
#include "platform/input/InputFixture.h"

namespace Crashmoor {
namespace {

using InputKeysTest = InputFixture;

// Held, down, up of one key over the frames that follow each change.
struct Reading {
    bool held, down, up;
};
Reading Read(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }
// The frame number is used only in the failure messages, to tell which step of a sequence went
// wrong.
void ExpectReading(KeyCode key, Reading expected, int frame) {
    const Reading r = Read(key);
    EXPECT_EQ(r.held, expected.held) << "held, frame " << frame;
    EXPECT_EQ(r.down, expected.down) << "down, frame " << frame;
    EXPECT_EQ(r.up, expected.up) << "up, frame " << frame;
}

TEST_F(InputKeysTest, DownOnTheFirstFrameOnlyAndUpOnRelease) {
    Frame();
    ExpectReading(KeyCode::Space, {false, false, false}, 0);
    script->Press(KeyCode::Space);
    ExpectReading(KeyCode::Space, {false, false, false}, 0); // not before the next poll
    Frame();
    ExpectReading(KeyCode::Space, {true, true, false}, 1);
    Frame();
    ExpectReading(KeyCode::Space, {true, false, false}, 2);
    Frame();
    ExpectReading(KeyCode::Space, {true, false, false}, 3);
    script->Release(KeyCode::Space);
    Frame();
    ExpectReading(KeyCode::Space, {false, false, true}, 4);
    Frame();
    ExpectReading(KeyCode::Space, {false, false, false}, 5);
}

TEST_F(InputKeysTest, ATapWithinOneFrameIsDownOnceThenUp) {
    // The key is pressed and released before any poll. The press is still reported, with the key
    // held for that frame, and the release is put off to the next, so a short tap is not lost.
    script->Tap(KeyCode::Return);
    Frame();
    ExpectReading(KeyCode::Return, {true, true, false}, 1);
    Frame();
    ExpectReading(KeyCode::Return, {false, false, true}, 2);
    Frame();
    ExpectReading(KeyCode::Return, {false, false, false}, 3);

    // Released and pressed again between two frames: a second press.
    script->Press(KeyCode::Return);
    Frame();
    // The key is down at both polls, so comparing the held state alone would miss the second
    // press. Down is reported again, without an up.
    script->Release(KeyCode::Return);
    script->Press(KeyCode::Return);
    Frame();
    ExpectReading(KeyCode::Return, {true, true, false}, 5);
}

TEST_F(InputKeysTest, AnyKeyCoversKeysMouseAndGamepad) {
    Frame();
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());
    // Each key is let go and polled before the next one is pressed, so AnyKeyDown can only come
    // from the key under test.
    for (KeyCode key : {KeyCode::Z, KeyCode::Mouse1, KeyCode::JoystickButton7}) {
        script->Press(key);
        Frame();
        EXPECT_TRUE(Input::AnyKeyDown()) << static_cast<int>(key);
        Frame();
        EXPECT_FALSE(Input::AnyKeyDown()) << "down only on the first frame";
        EXPECT_TRUE(Input::AnyKey());
        script->Release(key);
        Frame();
        EXPECT_FALSE(Input::AnyKey());
    }
}

TEST_F(InputKeysTest, MouseButtonsAndPointer) {
    // Sets the position and presses the left button together. That button is readable both as
    // mouse button 0 and as KeyCode::Mouse0.
    script->PressPointer({120.0f, 40.0f});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PrimaryPointerDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector2(120.0f, 40.0f));
    script->MovePointer({130.0f, 50.0f});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::PrimaryPointerDown());
    EXPECT_EQ(Input::MousePosition(), Vector2(130.0f, 50.0f));
    script->ReleasePointer();
    // The left button goes up and the right one goes down in the same poll, and both edges must
    // show on that frame.
    script->Press(KeyCode::Mouse1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::PrimaryPointerDown()) << "a right click is not the primary pointer";

    // Buttons outside 0..4 and invalid keys read as never pressed.
    EXPECT_FALSE(Input::GetMouseButton(5));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputKeysTest, WithoutABackendEverythingIsLetGo) {
    script->Press(KeyCode::W);
    Frame();
    // W is never released on the script. With no backend the next frame finds no keys down, so the
    // held key gets a normal up and cannot stay stuck.
    Input::SetBackend(nullptr);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::AnyKey());
}

} // namespace
} // namespace Crashmoor
