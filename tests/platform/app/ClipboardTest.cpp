/*
 * Checks that Clipboard keeps text inside the game while SDL video is down and hands it to SDL's
 * clipboard while video is up. The first test needs video to be off, so the second shuts the
 * subsystem down again before it checks its results.
 */
#include "platform/app/Clipboard.h"

#include <gtest/gtest.h>

#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

namespace Crashmoor {
namespace {

TEST(AppClipboardTest, WithoutSdlTheTextStaysInTheGame) {
    ASSERT_FALSE(Clipboard::UsesSystemClipboard());
    Clipboard::SetText("PLAYER-7F3A");
    EXPECT_EQ(Clipboard::GetText(), "PLAYER-7F3A");
    Clipboard::SetText("");
    EXPECT_EQ(Clipboard::GetText(), "");
}

TEST(AppClipboardTest, WithSdlVideoItIsSdlsClipboard) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    Clipboard::SetText("garage code \xc3\xa9t\xc3\xa9"); // UTF-8 passes through
    char* direct = SDL_GetClipboardText();
    const std::string fromSdl = direct;
    // SDL allocates the returned text and the caller must free it with SDL_free, so it is copied
    // into a string first.
    SDL_free(direct);
    const std::string fromGame = Clipboard::GetText();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(fromSdl, "garage code \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(fromGame, fromSdl);
    // The answer follows the current state of SDL video, so it is false again after the shutdown.
    EXPECT_FALSE(Clipboard::UsesSystemClipboard());
}

} // namespace
} // namespace Crashmoor
