// Colour markup of UI texts: tags become colours; anything malformed stays as typed.
#include "platform/ui/TextMarkup.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
const Color MARKUP_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color MARKUP_YELLOW{1.0f, 213.0f / 255.0f, 0.0f, 1.0f};
const Color MARKUP_RED{1.0f, 0.0f, 0.0f, 1.0f};

// A text and the runs it must parse to, in order. Text that yields nothing visible expects an
// empty list, not a run with an empty string.
struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

// Lets GoogleTest print the case's name; it is found through the namespace of MarkupCase.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class TextMarkupCases : public ::testing::TestWithParam<MarkupCase> {};
} // namespace

TEST_P(TextMarkupCases, Parses) {
    const MarkupCase& c = GetParam();
    const std::vector<TextRun> runs = TextMarkup::Parse(c.text, MARKUP_WHITE);
    // Stops here on a wrong count, since the loop uses the same index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
        // The tolerance absorbs float rounding but is well below one colour step, 1/255 or about
        // 0.004, so a digit that is off by one still fails.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-3f) << "run " << i << " channel " << k;
    }
}

// In the short form each digit stands for a doubled one, so F00 is FF0000. Eight digits add alpha:
// hex 80 is 128, giving 128/255. Closing tags work like a stack: in the nested case the first
// returns from red to yellow, the second to the base white. A rejected tag does not split the
// text, so those cases expect a single run with the brackets still in it.
INSTANTIATE_TEST_SUITE_P(
    Markup, TextMarkupCases,
    ::testing::Values(
        MarkupCase{"plain", "Round 2", {{"Round 2", MARKUP_WHITE}}},
        MarkupCase{"coloured middle", "Hit <#FFD500>+120</color> points", {{"Hit ", MARKUP_WHITE}, {"+120", MARKUP_YELLOW}, {" points", MARKUP_WHITE}}},
        MarkupCase{"unclosed colour runs to the end", "<#FFD500>DOUBLE", {{"DOUBLE", MARKUP_YELLOW}}},
        MarkupCase{"short form", "<#F00>!", {{"!", MARKUP_RED}}},
        MarkupCase{"color= form", "<color=#FF0000>hot</color>", {{"hot", MARKUP_RED}}},
        MarkupCase{"alpha digits", "<#FF000080>a", {{"a", Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)}}},
        MarkupCase{"nested tags return to the outer colour", "<#FFD500>a<#F00>b</color>c</color>d",
             {{"a", MARKUP_YELLOW}, {"b", MARKUP_RED}, {"c", MARKUP_YELLOW}, {"d", MARKUP_WHITE}}},
        MarkupCase{"five digits is no colour", "<#FFD50>x", {{"<#FFD50>x", MARKUP_WHITE}}},
        MarkupCase{"non-hex digit", "<#GG0000>x", {{"<#GG0000>x", MARKUP_WHITE}}},
        MarkupCase{"no closing bracket", "5 <#FFD500 points", {{"5 <#FFD500 points", MARKUP_WHITE}}},
        MarkupCase{"unknown tag", "<b>bold</b>", {{"<b>bold</b>", MARKUP_WHITE}}},
        MarkupCase{"stray close", "a</color>b", {{"a</color>b", MARKUP_WHITE}}},
        MarkupCase{"less-than sign", "3 < 4 > 2", {{"3 < 4 > 2", MARKUP_WHITE}}},
        MarkupCase{"empty", "", {}},
        MarkupCase{"tags only", "<#FFD500></color>", {}}));

TEST(TextMarkup, PlainTextDropsTheTags) {
    // The unknown tag stays, as it does in Parse: only markup that was understood is removed.
    EXPECT_EQ(TextMarkup::PlainText("Hit <#FFD500>+120</color> <b>"), "Hit +120 <b>");
}
