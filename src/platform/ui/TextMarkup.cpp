/*
 * Splits marked-up text into runs using a stack of colours. Characters gather in a buffer that is
 * flushed in the top colour before the stack changes and once at the end. PlainText joins the runs
 * of the same parser, so both agree on what counts as a tag.
 */
#include "platform/ui/TextMarkup.h"

namespace Crashmoor {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> TextMarkup::ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    // Checked before the lambdas run, so they never compute with HexDigit's -1.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    if (hex.size() == 3) {
        // Times 17 doubles the digit: 8 becomes 136, the same as "88".
        auto one = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
        return Color(one(0), one(1), one(2), 1.0f);
    }
    if (hex.size() == 6) return Color(pair(0), pair(2), pair(4), 1.0f);
    if (hex.size() == 8) return Color(pair(0), pair(2), pair(4), pair(6));
    return std::nullopt;
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is never popped, so stack.back() is valid
    // throughout.
    std::vector<Color> stack{baseColor};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Merging makes "a<#F00></color>b" a single run "ab", as the empty red part adds nothing.
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += current;
        else runs.push_back(TextRun{current, stack.back()});
        current.clear();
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
                    // Must come before the push, because flush colours the buffer with the top of
                    // the stack.
                    flush();
                    stack.push_back(*open);
                    i = close + 1;
                    continue;
                }
                if ((tag == "/color" || tag == "/#") && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is consumed, so a real tag after a stray '<' is still found: in
        // "a < b <#F00>c" the second '<' opens red.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string TextMarkup::PlainText(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color(1.0f))) out += r.text;
    return out;
}

} // namespace Crashmoor
