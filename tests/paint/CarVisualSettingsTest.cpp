// The paint record: its 13-unit text, exact units, round trips, and what bad texts read as.
#include "paint/CarVisualSettings.h"
#include "paint/CarVisualSettingsContainer.h"
#include "platform/app/SeededRandom.h"
#include "platform/core/Log.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Crashmoor;
using namespace Crashmoor::Testing;
using Units = CarVisualSettingsContainer::CodeUnits;

namespace {

// UTF-8 of a list of code points, written out by hand for the tests.
std::string Utf8(std::initializer_list<uint32_t> points) {
    // The size of the code point picks the length: one byte below 0x80, two below 0x800, three
    // below 0x10000, otherwise four. So 0x100 becomes 0xC4 0x80. Nothing is checked, and a 0 is
    // appended as a real zero byte, which the bad-text cases below rely on.
    std::string s;
    for (uint32_t cp : points) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

TEST(PaintText, DefaultPlayerViewHasItsDocumentedUnits) {
    const auto paint = CarVisualSettingsContainer::DefaultPlayerView();
    // Units 0 and 1 are the two texture flags, 2 and 3 the main and detail indices, 4 to 7 the
    // main colour, 8 to 11 the detail colour and 12 the pipes scheme. Here 0x65 is index 1 (101 -
    // 100), 0x100 a full channel (255 + 1) and the last 0x01 scheme 0.
    const Units expected{0x31, 0x31, 0x65, 0x65, 0x100, 0x01, 0x01, 0x100, 0x100, 0x100, 0x100, 0x100, 0x01};
    EXPECT_EQ(paint.ToCodeUnits(), expected);
    // Each unit is written as one UTF-8 character, so the byte count varies: the six 0x100 units
    // take two bytes each, which makes 19 bytes for 13 units.
    EXPECT_EQ(paint.Encode(), Utf8({0x31, 0x31, 0x65, 0x65, 0x100, 0x01, 0x01, 0x100, 0x100, 0x100, 0x100, 0x100, 0x01}));
    EXPECT_EQ(CarVisualSettingsContainer::Decode(paint.Encode()), paint);
}

TEST(PaintText, IndicesAndColoursTakeTheirOffsets) {
    // Texture indices are stored plus 100, so -1 gives 99, which is 'c'. Channel bytes and the
    // scheme index are stored plus 1, so black's 0 becomes 1 and scheme 2 becomes 3. The flags are
    // left alone here, and unit 0 shows that UseMainTexture starts out false.
    CarVisualSettingsContainer paint;
    paint.MainTextureIndex = -1;
    paint.DetailTextureIndex = 0;
    paint.MainTextureColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    paint.PipesSchemeIndex = 2;
    const Units u = paint.ToCodeUnits();
    EXPECT_EQ(u[0], static_cast<uint32_t>('0'));
    EXPECT_EQ(u[2], static_cast<uint32_t>('c')) << "index -1";
    EXPECT_EQ(u[3], static_cast<uint32_t>('d')) << "index 0";
    EXPECT_EQ((std::array<uint32_t, 4>{u[4], u[5], u[6], u[7]}), (std::array<uint32_t, 4>{1, 1, 1, 256})) << "black";
    EXPECT_EQ(u[12], 3u);
}

TEST(PaintText, ChannelsBecomeBytesClampedAndRoundedToNearest) {
    // Rounding goes to the nearest byte, so 0.5 * 255 = 127.5 gives 128 and 0.998 * 255 = 254.49
    // gives 254. NaN has to be turned into 0 before the integer conversion, which is undefined for
    // it. The 3/255 case shows that a decoded channel returns to the byte it came from.
    const std::pair<float, int> cases[] = {{0.0f, 0},   {1.0f, 255},     {-0.5f, 0},     {2.0f, 255},
                                           {0.5f, 128}, {0.2f, 51},      {0.001f, 0},    {0.998f, 254},
                                           {NAN, 0},    {INFINITY, 255}, {-INFINITY, 0}, {3.0f / 255.0f, 3}};
    for (const auto& [channel, byte] : cases)
        EXPECT_EQ(CarVisualSettingsContainer::ChannelByte(channel), byte) << channel;
}

TEST(PaintText, EveryPaintThatFitsTheFormatReadsBack) {
    // The seed is fixed, so a failing round comes up again on the next run.
    SeededRandom random(99);
    for (int round = 0; round < 3000; ++round) {
        CarVisualSettingsContainer paint;
        paint.UseMainTexture = random.Next(2) == 1;
        paint.UseDetailTexture = random.Next(2) == 1;
        // An index of -100 gives unit 0, the lowest there is. The range also crosses the UTF-8
        // lengths: units take one byte up to index 27, two up to 1947 and three from 1948, where
        // the unit reaches 0x800.
        paint.MainTextureIndex = random.Next(-100, 2000);
        paint.DetailTextureIndex = random.Next(-100, 2000);
        paint.PipesSchemeIndex = random.Next(-1, 300);
        for (int c = 0; c < 4; ++c) {
            // Main channels stray below 0 and above 1 to exercise the clamp, while detail channels
            // stay inside the range so that they can be compared with their originals.
            paint.MainTextureColor[c] = static_cast<float>(random.NextDouble() * 1.4 - 0.2);
            paint.DetailTextureColor[c] = static_cast<float>(random.NextDouble());
        }
        const auto back = CarVisualSettingsContainer::Decode(paint.Encode());
        EXPECT_EQ(back.UseMainTexture, paint.UseMainTexture);
        EXPECT_EQ(back.UseDetailTexture, paint.UseDetailTexture);
        EXPECT_EQ(back.MainTextureIndex, paint.MainTextureIndex);
        EXPECT_EQ(back.DetailTextureIndex, paint.DetailTextureIndex);
        EXPECT_EQ(back.PipesSchemeIndex, paint.PipesSchemeIndex);
        for (int c = 0; c < 4; ++c) {
            // A main channel may have been clamped, so it is compared with its stored byte over
            // 255. A detail channel can be off by at most half a byte step, about 0.002, plus a
            // little float slack.
            EXPECT_EQ(back.MainTextureColor[c], CarVisualSettingsContainer::ChannelByte(paint.MainTextureColor[c]) / 255.0f);
            EXPECT_NEAR(back.DetailTextureColor[c], paint.DetailTextureColor[c], 0.5f / 255.0f + 1e-6f);
        }
        ASSERT_EQ(back.Encode(), paint.Encode()) << "a decoded paint encodes to the same text";
    }
}

TEST(PaintText, IndicesBeyondTheFormatAreClampedIntoIt) {
    CarVisualSettingsContainer paint;
    // -500 + 100 would be a negative unit, so it is stored as 0 and reads back as -100. The large
    // index stops at MAX_INDEX_UNIT and loses the same 100 when read.
    paint.MainTextureIndex = -500;
    paint.DetailTextureIndex = 1000000;
    const auto back = CarVisualSettingsContainer::Decode(paint.Encode());
    EXPECT_EQ(back.MainTextureIndex, -100);
    EXPECT_EQ(back.DetailTextureIndex, static_cast<int32_t>(CarVisualSettingsContainer::MAX_INDEX_UNIT) - 100);
}

TEST(PaintText, AnyUnitButOneReadsAsFalse) {
    auto units = CarVisualSettingsContainer::DefaultPlayerView().ToCodeUnits();
    // Only the character '1' means true. Other flag units read as false without making the whole
    // record invalid, unlike a colour unit that is out of range.
    units[0] = 'x';
    units[1] = 0x2000;
    const auto paint = CarVisualSettingsContainer::FromCodeUnits(units);
    ASSERT_TRUE(paint);
    EXPECT_FALSE(paint->UseMainTexture);
    EXPECT_FALSE(paint->UseDetailTexture);
}

// The name becomes part of the test's name, so it may hold only letters and digits. The text is a
// std::string because some cases contain zero bytes, and why is a fragment the log line must
// contain.
struct BadText {
    const char* name;
    std::string text;
    const char* why;
};

// GoogleTest finds this overload by the argument's type and prints the case by name instead of
// dumping the bytes of the struct.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class BadPaintText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadPaintText, DecodesToTheDefaultPaintWithALogLine) {
    // The capture has to exist before Decode runs, or the one expected log line would be missed.
    LogCapture capture;
    EXPECT_EQ(CarVisualSettingsContainer::Decode(GetParam().text), CarVisualSettingsContainer::DefaultPlayerView());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find(GetParam().why), std::string::npos) << capture.Lines()[0];
}

const std::string GOOD = CarVisualSettingsContainer().Encode();

// Colour units run from 1 to 256, so 0 and 257 are the nearest bad values on either side.
// TwelveUnits can drop a whole unit by cutting one byte because the last unit of GOOD is a single
// byte. A lone 0xC4 announces a second byte that never comes, 0xFF occurs nowhere in UTF-8, and
// 0xC0 0x81 spells 1 in two bytes where one is required.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPaintText,
    ::testing::Values(
        BadText{"Empty", "", "shorter than 13 units"},
        BadText{"TwelveUnits", GOOD.substr(0, GOOD.size() - 1), "shorter than 13 units"},
        BadText{"FourteenUnits", GOOD + "a", "longer than 13 units"},
        BadText{"ColourUnitZero", Utf8({'1', '1', 'e', 'e', 0, 1, 1, 256, 1, 1, 1, 256, 1}), "out of range"},
        BadText{"ColourUnitTooBig", Utf8({'1', '1', 'e', 'e', 257, 1, 1, 256, 1, 1, 1, 256, 1}), "out of range"},
        BadText{"UnitBeyondSixteenBits", Utf8({'1', '1', 0x1F600, 'e', 1, 1, 1, 256, 1, 1, 1, 256, 1}), "out of range"},
        BadText{"NotUtf8", std::string("11ee\xFF\x01\x01\x01\x01\x01\x01\x01\x01", 13), "not valid UTF-8"},
        BadText{"CutInsideACharacter", GOOD.substr(0, 12) + "\xC4", "not valid UTF-8"},
        BadText{"OverlongForm", std::string("11ee\xC0\x81") + GOOD.substr(6), "not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

using PaintAsset = SessionFixture;

TEST_F(PaintAsset, HandsOutAFreshCopyOfItsValues) {
    auto asset = Resources::Load<CarVisualSettings>("Scriptables/Paints/SunYellow");
    ASSERT_TRUE(asset);
    CarVisualSettingsContainer copy = asset->SettingsContainer();
    EXPECT_TRUE(copy.UseMainTexture);
    EXPECT_TRUE(copy.UseDetailTexture);
    EXPECT_EQ(copy.MainTextureIndex, 1);
    EXPECT_EQ(copy.DetailTextureIndex, 0);
    EXPECT_EQ(copy.PipesSchemeIndex, 1);
    EXPECT_NEAR(copy.MainTextureColor.r, 0xF2 / 255.0f, 1e-6f);
    // The copy is changed and the asset read again, which would show 3 if the two shared their
    // values.
    copy.MainTextureIndex = 3;
    EXPECT_EQ(asset->SettingsContainer().MainTextureIndex, 1) << "the asset never changes";

    const CarVisualSettings fresh;
    EXPECT_EQ(fresh.SettingsContainer(), CarVisualSettingsContainer()) << "new assets and records share defaults";
    EXPECT_EQ(CarVisualSettingsContainer().DetailTextureColor, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace

// Found by fuzzing: a detail index unit in 0xE000..0xFFFF decoded to an index that Encode
// then clamped, so the paint changed on its next save.
TEST(PaintText, IndexUnitsAboveWhatEncodeWritesReadBackStably) {
    // The three bytes from \xee on are one character, the detail index unit. The literal is split
    // before the second "c" because a hex escape takes in every hex digit that follows, so "\x01c"
    // would be a single escape.
    const std::string text = "A1\x7f\xee\x9c\xbcMc\x01\x01\x01" "c\x01\x01\x03";
    const auto paint = CarVisualSettingsContainer::Decode(text);
    EXPECT_EQ(paint.MainTextureIndex, 0x7f - 100);
    EXPECT_EQ(paint.DetailTextureIndex, static_cast<int32_t>(CarVisualSettingsContainer::MAX_INDEX_UNIT) - 100);
    // Decode has already brought the index down to the largest one Encode can write, so another
    // save and load changes nothing.
    EXPECT_EQ(CarVisualSettingsContainer::Decode(paint.Encode()), paint);
}
