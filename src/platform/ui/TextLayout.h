#pragma once
// TextLayout: breaks a text (already split into colour runs by TextMarkup) into the lines
// it is drawn in.
//
// A line always ends at '\n'. With a width limit (maxWidth > 0) a line also ends before the
// first word that would stick out of it: the break falls at the last space, the spaces at
// the break are dropped, and a word longer than a whole line is cut where it reaches the
// edge (so it stays inside the rectangle). Colours carry across a break: a coloured phrase
// cut in two keeps its colour on both lines. Widths come from `advance` (pixels a character
// moves the pen), so the layout is pure and tested headless with a made-up font.

#include "platform/ui/TextMarkup.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Crashmoor {

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f; // pixels, trailing spaces excluded
};

class TextLayout {
public:
    using Advance = std::function<float(uint32_t codepoint)>;
    // Lines of `runs`; maxWidth <= 0 breaks at '\n' only. Always at least one line.
    static std::vector<TextLine> Lines(const std::vector<TextRun>& runs, float maxWidth, const Advance& advance);
    // The same into `lines`, reusing the lines and strings it holds: laying a text out again
    // allocates nothing once they are long enough. Main thread only.
    static void Lines(const std::vector<TextRun>& runs, float maxWidth, const Advance& advance, std::vector<TextLine>& lines);
};

} // namespace Crashmoor
