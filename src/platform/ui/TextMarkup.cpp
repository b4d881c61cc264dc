/*
 * Walks the text once, keeping a stack of colours whose top paints the next character. Recognised
 * tags only push or pop that stack, and other bytes go to append, which starts a run when the
 * colour changes. PlainText joins the runs of the same parse, so it agrees with drawing on what
 * counts as a tag.
 */
#include "platform/ui/TextMarkup.h"

#include "platform/core/HexColor.h"

namespace Crashmoor {

std::vector<TextRun> TextMarkup::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    Parse(text, baseColor, runs);
    return runs;
}

void TextMarkup::Parse(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs) {
    // The runs' strings are reused where they are: a text parsed again into the same runs
    // allocates nothing once they are long enough. Main thread only (the stack is shared).
    static std::vector<Color> stack;
    // The base colour stays at the bottom: closing tags pop only above it, so back() is valid
    // throughout.
    stack.assign(1, baseColor);
    size_t used = 0;
    auto append = [&](char c) {
        // A run is opened by a character, not by a tag, so a tag pair around nothing leaves no
        // empty run.
        if (used == 0 || !(runs[used - 1].color == stack.back())) {
            if (used == runs.size()) runs.emplace_back().text.reserve(RUN_ROOM);
            runs[used].text.clear();
            runs[used].color = stack.back();
            ++used;
        }
        runs[used - 1].text += c;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                std::optional<Color> open;
                if (!tag.empty() && tag[0] == '#') open = ParseHexColor(tag);
                else if (tag.substr(0, 6) == "color=") open = ParseHexColor(tag.substr(6));
                if (open) {
                    stack.push_back(*open);
                    i = close + 1;
                    continue;
                }
                if ((tag == "/color" || tag == "/#") && stack.size() > 1) {
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one byte is consumed, so a tag inside a rejected one is still found: "<b<#F00>x"
        // keeps "<b" and colours the x.
        append(text[i++]);
    }
    runs.resize(used);
}

std::string TextMarkup::PlainText(std::string_view text) {
    std::string out;
    // The colour passed is arbitrary, since only the strings are used.
    for (const TextRun& r : Parse(text, Color(1.0f))) out += r.text;
    return out;
}

} // namespace Crashmoor
