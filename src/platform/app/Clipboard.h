#pragma once
// Clipboard: the system clipboard, for the "copy my player id" button and pasting codes.
//
// While SDL's video subsystem is running, this is SDL's clipboard (the desktop's or the
// phone's); otherwise (headless runs, tests, before the window opens) it is a string kept in
// this process, so the game's copy-then-paste flows behave the same everywhere. Text is UTF-8.
// Main thread only.

#include <string>
#include <string_view>

namespace Crashmoor {

class Clipboard {
public:
    static void SetText(std::string_view text);
    static std::string GetText();
    // Whether the system clipboard is in use (false: the in-process one).
    static bool UsesSystemClipboard();
};

} // namespace Crashmoor
