#pragma once
// TextMarkup: the inline colour tags of UI texts.
//
//   "Hit <#FFD500>+120</color> points"   "+120" in yellow, the rest in the text's colour
// Tags: <#RGB>, <#RRGGBB>, <#RRGGBBAA> and <color=#...> (same digits) start a colour;
// </color> (or </#>) returns to the colour before it (tags nest). Anything else between
// '<' and '>' — a wrong digit count, a non-hex digit, an unknown tag, a '<' with no '>' —
// is not a tag and stays in the text as typed, as is a </color> with nothing to close.
// Parsing is pure (no font, no window), so it is tested headless.

#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class TextMarkup {
public:
    // Runs of text in order, neighbours of one colour merged; empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The room a run's string is given when it is made, so that most texts laid out again
    // with other words (a clock, a score) fit in the strings they had.
    static constexpr size_t RUN_ROOM = 32;
    // The same into `runs`, reusing the strings it holds.
    static void Parse(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs);
    // The text without its tags (what a reader sees).
    static std::string PlainText(std::string_view text);
};

} // namespace Crashmoor
