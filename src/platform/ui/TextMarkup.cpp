#include "platform/ui/TextMarkup.h"

#include "platform/core/HexColor.h"

namespace Crashmoor {

std::vector<TextRun> TextMarkup::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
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
