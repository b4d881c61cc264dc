// Colour markup of UI texts: tags become colours; anything malformed stays as typed.
#include "platform/ui/TextMarkup.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color YELLOW{1.0f, 213.0f / 255.0f, 0.0f, 1.0f};
const Color RED{1.0f, 0.0f, 0.0f, 1.0f};

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TextMarkupCases : public ::testing::TestWithParam<Case> {};
} // namespace

TEST_P(TextMarkupCases, Parses) {
    const Case& c = GetParam();
    const std::vector<TextRun> runs = TextMarkup::Parse(c.text, WHITE);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-3f) << "run " << i << " channel " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, TextMarkupCases,
    ::testing::Values(
        Case{"plain", "Round 2", {{"Round 2", WHITE}}},
        Case{"coloured middle", "Hit <#FFD500>+120</color> points", {{"Hit ", WHITE}, {"+120", YELLOW}, {" points", WHITE}}},
        Case{"unclosed colour runs to the end", "<#FFD500>DOUBLE", {{"DOUBLE", YELLOW}}},
        Case{"short form", "<#F00>!", {{"!", RED}}},
        Case{"color= form", "<color=#FF0000>hot</color>", {{"hot", RED}}},
        Case{"alpha digits", "<#FF000080>a", {{"a", Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)}}},
        Case{"nested tags return to the outer colour", "<#FFD500>a<#F00>b</color>c</color>d",
             {{"a", YELLOW}, {"b", RED}, {"c", YELLOW}, {"d", WHITE}}},
        Case{"five digits is no colour", "<#FFD50>x", {{"<#FFD50>x", WHITE}}},
        Case{"non-hex digit", "<#GG0000>x", {{"<#GG0000>x", WHITE}}},
        Case{"no closing bracket", "5 <#FFD500 points", {{"5 <#FFD500 points", WHITE}}},
        Case{"unknown tag", "<b>bold</b>", {{"<b>bold</b>", WHITE}}},
        Case{"stray close", "a</color>b", {{"a</color>b", WHITE}}},
        Case{"less-than sign", "3 < 4 > 2", {{"3 < 4 > 2", WHITE}}},
        Case{"empty", "", {}},
        Case{"tags only", "<#FFD500></color>", {}}));

TEST(TextMarkup, PlainTextDropsTheTags) {
    EXPECT_EQ(TextMarkup::PlainText("Hit <#FFD500>+120</color> <b>"), "Hit +120 <b>");
}
