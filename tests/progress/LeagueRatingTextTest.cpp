// The standings text: what any text reads as, and that every written text reads back.
#include "platform/app/SeededRandom.h"
#include "progress/LeagueRatingText.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {

TEST(LeagueRatingText, WritesTheDocumentedExamples) {
    const std::vector<RatingPosition> three{{-1, 850}, {4, 600}, {0, 0}};
    EXPECT_EQ(LeagueRatingText::Write(three), "3;-1,850;4,600;0,0;");
    EXPECT_EQ(LeagueRatingText::Write({}), "0;");
    EXPECT_EQ(LeagueRatingText::Read("0;"), std::vector<RatingPosition>{});
    std::string problem;
    EXPECT_FALSE(LeagueRatingText::Read("2;-1,850;", &problem));
    EXPECT_EQ(problem, "a count of 2 but position 2 is not \"identifier,points;\"");
}

// The count decides how many positions are read (at most eight); nothing after them matters.
// Only a text that cannot be read that way is no standings.
struct ReadCase {
    const char* name;
    const char* text;
    std::optional<std::vector<RatingPosition>> expected;
};

class LeagueRatingTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeagueRatingTextRead, ReadsCountPositionsAndIgnoresTheRest) {
    EXPECT_EQ(LeagueRatingText::Read(GetParam().text), GetParam().expected) << GetParam().text;
}

using Positions = std::vector<RatingPosition>;
const std::optional<Positions> NONE = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueRatingTextRead,
    ::testing::Values(
        ReadCase{"Exact", "3;-1,850;4,600;0,0;", Positions{{-1, 850}, {4, 600}, {0, 0}}},
        ReadCase{"Empty", "0;", Positions{}},
        ReadCase{"CountTenWithEightPositions", "10;0,9;1,8;2,7;3,6;4,5;5,4;-1,3;6,2;",
                 Positions{{0, 9}, {1, 8}, {2, 7}, {3, 6}, {4, 5}, {5, 4}, {-1, 3}, {6, 2}}},
        ReadCase{"CountTenWithTenPositions", "10;0,9;1,8;2,7;3,6;4,5;5,4;-1,3;6,2;7,1;8,0;",
                 Positions{{0, 9}, {1, 8}, {2, 7}, {3, 6}, {4, 5}, {5, 4}, {-1, 3}, {6, 2}}},
        ReadCase{"CountTenWithEightPositionsThenJunk", "10;0,9;1,8;2,7;3,6;4,5;5,4;-1,3;6,2;x,y",
                 Positions{{0, 9}, {1, 8}, {2, 7}, {3, 6}, {4, 5}, {5, 4}, {-1, 3}, {6, 2}}},
        ReadCase{"MorePositionsThanCounted", "1;-1,5;0,0;", Positions{{-1, 5}}},
        ReadCase{"TextAfterThePositions", "2;3,40;-1,20;garbage", Positions{{3, 40}, {-1, 20}}},
        ReadCase{"TextAfterAnEmptyList", "0;garbage", Positions{}},
        ReadCase{"CountTenWithSevenPositions", "10;0,9;1,8;2,7;3,6;4,5;5,4;-1,3;", NONE},
        ReadCase{"FewerPositionsThanCounted", "3;-1,850;4,600;", NONE},
        ReadCase{"LastPositionUnterminated", "3;-1,850;4,600;0,0", NONE},
        ReadCase{"BadNumberInACountedPosition", "2;-1,850;4,6x0;", NONE},
        ReadCase{"NegativeCount", "-1;", NONE},
        ReadCase{"NoCount", ";1,2;", NONE}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Any text at all: never a crash or a read outside it (the sanitizers watch), at most eight
// positions, and whatever reads as standings writes back to the same text when it had at most
// eight positions written in canonical form.
TEST(LeagueRatingText, AnyTextReadsAsStandingsOrAsNone) {
    const std::string alphabet = "0123456789;,-;,;-x 9";
    SeededRandom random(20240611);
    int readable = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (random.Next(4) == 0) {
            // Mostly well-formed texts with a mutation, so the reader's deeper paths run too.
            std::vector<RatingPosition> positions(static_cast<size_t>(random.Next(0, 11)));
            for (auto& p : positions) p = RatingPosition(random.Next(-1, 7), random.Next(0, 5000));
            text = LeagueRatingText::Write(positions);
            const int cuts = random.Next(0, 3);
            for (int k = 0; k < cuts && !text.empty(); ++k) {
                const size_t at = static_cast<size_t>(random.Next(static_cast<int32_t>(text.size())));
                if (random.Next(2) == 0) text.erase(at, 1);
                else text.insert(at, 1, alphabet[static_cast<size_t>(random.Next(static_cast<int32_t>(alphabet.size())))]);
            }
        } else {
            const int length = random.Next(0, 40);
            for (int k = 0; k < length; ++k)
                text += alphabet[static_cast<size_t>(random.Next(static_cast<int32_t>(alphabet.size())))];
        }
        const auto read = LeagueRatingText::Read(text);
        if (!read) continue;
        ++readable;
        ASSERT_LE(read->size(), LeagueRatingText::MAX_POSITIONS) << text;
        const auto again = LeagueRatingText::Read(LeagueRatingText::Write(*read));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(*again, *read) << text;
    }
    EXPECT_GT(readable, 500) << "the generator should also produce valid texts";
}

TEST(LeagueRatingText, WrittenStandingsReadBackWhole) {
    SeededRandom random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<RatingPosition> positions(static_cast<size_t>(random.Next(0, 9)));
        for (auto& p : positions)
            p = RatingPosition(random.Next() - 1073741824, random.Next() - 1073741824);
        const auto read = LeagueRatingText::Read(LeagueRatingText::Write(positions));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, positions);
    }
}

} // namespace
