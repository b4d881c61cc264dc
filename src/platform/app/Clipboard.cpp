/*
 * Chooses between SDL's clipboard and an in-process string on each call, so text set before video
 * starts is not carried over to the system clipboard.
 */
#include "platform/app/Clipboard.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace Crashmoor {
namespace {
std::string& Fallback() {
    static std::string text;
    return text;
}
} // namespace

bool Clipboard::UsesSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Clipboard::SetText(std::string_view text) {
    if (!UsesSystemClipboard()) {
        Fallback() = std::string(text);
        return;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
    }
}

std::string Clipboard::GetText() {
    if (!UsesSystemClipboard()) return Fallback();
    char* text = SDL_GetClipboardText(); // never null; "" when empty or on failure
    std::string out = text ? text : "";
    // SDL allocated this buffer, so it is copied first and released with SDL's own free.
    SDL_free(text);
    return out;
}

} // namespace Crashmoor
