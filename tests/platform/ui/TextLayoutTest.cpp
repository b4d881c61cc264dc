// Word wrap of UI texts: where lines break, what happens to the spaces and to words longer
// than a line, and colour markup carried across a break. A made-up font: every character
// is 10 pixels wide.
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Crashmoor;

namespace {
// Wrap hands this to the parser as the base colour, so text outside any tag is expected in exactly
// this value.
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The green channel is written as 213/255, the D5 of #FFD500, because the tests compare colours
// with EXPECT_EQ: a rounded 0.835 would not match.
const Color YELLOW{1.0f, 213.0f / 255.0f, 0.0f, 1.0f};
const Color RED{1.0f, 0.0f, 0.0f, 1.0f};

// The character is ignored, so a limit converts straight into a count: 100 pixels hold ten
// characters, 99 only nine.
float TenPixels(uint32_t) { return 10.0f; }

// Markup is parsed before the layout runs, so what gets measured is the text left once the tags
// are gone.
std::vector<TextLine> Wrap(const char* text, float width) { return TextLayout::Lines(TextMarkup::Parse(text, WHITE), width, TenPixels); }

// Joins the runs and drops their colours, so a line compares as one string however many runs it
// was cut into.
std::string Plain(const TextLine& line) {
    std::string s;
    for (const TextRun& r : line.runs) s += r.text;
    return s;
}

// A width of 0 stands for no limit. The expected lines leave out the spaces dropped at a break but
// keep leading ones.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// WrapCase. Failures then show the case's name.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapPoints : public ::testing::TestWithParam<WrapCase> {};
} // namespace

TEST_P(WrapPoints, BreakWhereExpected) {
    const WrapCase& c = GetParam();
    const std::vector<TextLine> lines = Wrap(c.text, c.width);
    // Has to be an ASSERT: the loop below indexes c.lines by the laid-out count and would run past
    // its end if the counts differed.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Plain(lines[i]), c.lines[i]) << "line " << i;
        // A line narrower than one character still holds one.
        if (c.width > 0.0f) {
            // With a width of 5 the bound becomes 10, the one character such a line holds. For
            // wider limits the bound is the limit itself.
            EXPECT_LE(lines[i].width, std::max(c.width, 10.0f)) << "line " << i << " sticks out";
        }
    }
}

// The case names contain spaces, which GoogleTest does not accept in test names, so no name
// generator is passed and the cases are numbered. Two worth tracing: "ab abcdefgh" at 40 could fit
// "ab a", but the break goes back to the space and the long word is then cut into fours; the
// accented text has two bytes per character, so its first three characters are 30 pixels and fit
// exactly, where counting bytes would give 60.
INSTANTIATE_TEST_SUITE_P(
    Text, WrapPoints,
    ::testing::Values(WrapCase{"no limit keeps the line whole", "alpha beta gamma", 0.0f, {"alpha beta gamma"}},
                      WrapCase{"breaks at the last space that fits", "alpha beta gamma", 100.0f, {"alpha beta", "gamma"}},
                      WrapCase{"a line that fits exactly stays whole", "alpha beta", 100.0f, {"alpha beta"}},
                      WrapCase{"one pixel short breaks", "alpha beta", 99.0f, {"alpha", "beta"}},
                      WrapCase{"spaces at a break are dropped", "alpha    beta", 60.0f, {"alpha", "beta"}},
                      WrapCase{"a word longer than the line is cut at the edge", "abcdefghij", 40.0f, {"abcd", "efgh", "ij"}},
                      WrapCase{"a long word after a short one starts its own line", "ab abcdefgh", 40.0f, {"ab", "abcd", "efgh"}},
                      WrapCase{"a newline always breaks and starts afresh", "ab\ncd ef", 100.0f, {"ab", "cd ef"}},
                      WrapCase{"empty lines are kept", "a\n\nb", 100.0f, {"a", "", "b"}},
                      WrapCase{"leading spaces are kept", "  ab", 100.0f, {"  ab"}},
                      WrapCase{"the empty text is one empty line", "", 100.0f, {""}},
                      WrapCase{"a character of several bytes counts once", "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", 30.0f,
                               {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
                      WrapCase{"a line narrower than one character still takes one", "abc", 5.0f, {"a", "b", "c"}}));

TEST(TextLayout, WidthLeavesOutTrailingSpaces) {
    const std::vector<TextLine> lines = Wrap("ab   \ncd", 0.0f);
    ASSERT_EQ(lines.size(), 2u);
    // The line is five characters long with its spaces, 50 pixels, yet only "ab" is measured.
    EXPECT_FLOAT_EQ(lines[0].width, 20.0f);
    EXPECT_FLOAT_EQ(lines[1].width, 20.0f);
}

TEST(TextLayout, ColourCarriesAcrossABreak) {
    // "Hit big" | "combo" | "now": the yellow phrase is cut in two and stays yellow on both
    // lines; the text after it is white again.
    const std::vector<TextLine> lines = Wrap("Hit <#FFD500>big combo</color> now", 80.0f);
    // Eight characters fit in 80 pixels. "Hit big combo" needs 13, so it breaks after "big";
    // "combo now" needs nine, so "now" moves to a third line.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    // The space before the tag belongs to the white run and survives, since it is inside the line;
    // the one after "big" falls at the break and is gone.
    EXPECT_EQ(lines[0].runs[0], (TextRun{"Hit ", WHITE}));
    EXPECT_EQ(lines[0].runs[1].text, "big");
    EXPECT_EQ(lines[0].runs[1].color, YELLOW);
    // Exactly one run: the white space after "combo" is dropped at the break and must not leave an
    // empty run behind.
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[1].runs[0].text, "combo");
    EXPECT_EQ(lines[1].runs[0].color, YELLOW);
    ASSERT_EQ(lines[2].runs.size(), 1u);
    EXPECT_EQ(lines[2].runs[0], (TextRun{"now", WHITE}));
}

TEST(TextLayout, AWordCutInsideAColourChangeKeepsBothColours) {
    // The tag does not end the word: "abcd" is one word of 40 pixels, cut after three characters,
    // one past the colour change. #F00 is the short form of #FF0000.
    const std::vector<TextLine> lines = Wrap("<#F00>ab</color>cd", 30.0f);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0], (TextRun{"ab", RED}));
    EXPECT_EQ(lines[0].runs[1], (TextRun{"c", WHITE}));
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[1].runs[0], (TextRun{"d", WHITE}));
}

TEST(TextLayout, TagsTakeNoWidth) {
    // Ten visible characters in 100 pixels: the tags around them must not push a break.
    const std::vector<TextLine> lines = Wrap("<#FFD500>alpha</color> <color=#F00>beta</color>", 100.0f);
    // Both ways to open a colour are used here. "alpha beta" fills the limit exactly, so even one
    // tag character counted as text would make a second line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].width, 100.0f);
}
