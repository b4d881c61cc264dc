/*
 * Splits colour runs into lines in two steps: the runs are decoded into one flat list of
 * characters, then a single walk over that list picks the breaks. Because the walk ignores run
 * borders, a word in several colours still breaks as one. Each chosen range goes to FillLine,
 * which copies the bytes back out of the source runs, so those must stay unchanged during the
 * call.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/UiAtlas.h"

namespace Crashmoor {
namespace {
struct Character {
    uint32_t codepoint;
    uint32_t run;
    uint32_t begin, end; // bytes of the run's text
    float advance;
};

// Fills `line` with chars [begin, end) of `runs`, reusing its runs' strings.
void FillLine(TextLine& line, const std::vector<TextRun>& runs, const std::vector<Character>& chars, size_t begin, size_t end) {
    while (end > begin && chars[end - 1].codepoint == ' ') --end;
    line.width = 0.0f;
    size_t used = 0;
    for (size_t i = begin; i < end; ++i) {
        const Character& c = chars[i];
        const TextRun& run = runs[c.run];
        // Colours are compared, not run indexes, so neighbouring runs of equal colour merge into
        // one.
        if (used == 0 || !(line.runs[used - 1].color == run.color)) {
            if (used == line.runs.size()) line.runs.emplace_back().text.reserve(TextMarkup::RUN_ROOM);
            line.runs[used].text.clear();
            line.runs[used].color = run.color;
            ++used;
        }
        line.runs[used - 1].text.append(run.text, c.begin, c.end - c.begin);
        line.width += c.advance;
    }
    // Drops runs left over from an earlier, longer use of this line; an empty range leaves none,
    // which makes a blank line.
    line.runs.resize(used);
}
} // namespace

std::vector<TextLine> TextLayout::Lines(const std::vector<TextRun>& runs, float maxWidth, const Advance& advance) {
    std::vector<TextLine> lines;
    Lines(runs, maxWidth, advance, lines);
    return lines;
}

void TextLayout::Lines(const std::vector<TextRun>& runs, float maxWidth, const Advance& advance, std::vector<TextLine>& lines) {
    static std::vector<Character> chars; // main thread only
    chars.clear();
    size_t used = 0;
    auto addLine = [&](size_t begin, size_t end) {
        if (used == lines.size()) lines.emplace_back();
        FillLine(lines[used++], runs, chars, begin, end);
    };
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        for (size_t i = 0; i < text.size();) {
            const size_t begin = i;
            const uint32_t cp = NextCodepoint(text, i);
            chars.push_back(Character{cp, r, static_cast<uint32_t>(begin), static_cast<uint32_t>(i), cp == '\n' ? 0.0f : advance(cp)});
        }
    }
    size_t lineStart = 0;
    float width = 0.0f;
    bool hasWord = false;     // a non-space character since the line began
    size_t lastSpace = SIZE_MAX; // the latest space after a word on this line: where it may break
    for (size_t i = 0; i < chars.size(); ++i) {
        const Character& c = chars[i];
        if (c.codepoint == '\n') {
            addLine(lineStart, i);
            lineStart = i + 1;
            width = 0.0f;
            hasWord = false;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (c.codepoint == ' ') {
            // Leading spaces are no break point, as breaking there would give a blank line.
            if (hasWord) lastSpace = i;
            width += c.advance;
            continue;
        }
        // With 10-pixel characters and a limit of 50, "aaa bbb" reaches 50 at the second b; the
        // third would make 60, so the line ends at the space and "bb" moves down with width 20.
        // Requiring hasWord puts at least one character on a line even when the limit is narrower
        // than a glyph.
        if (maxWidth > 0.0f && hasWord && width + c.advance > maxWidth) {
            if (lastSpace != SIZE_MAX) {
                addLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                while (lineStart < i && chars[lineStart].codepoint == ' ') ++lineStart;
            } else {
                addLine(lineStart, i); // a word wider than the line
                lineStart = i;
            }
            width = 0.0f;
            for (size_t k = lineStart; k < i; ++k) width += chars[k].advance;
            lastSpace = SIZE_MAX;
        }
        hasWord = true;
        width += c.advance;
    }
    // Runs even when nothing is left, so empty text gives one blank line and a final '\n' adds
    // one.
    addLine(lineStart, chars.size());
    lines.resize(used);
}

} // namespace Crashmoor
