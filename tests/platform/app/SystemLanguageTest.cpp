/*
 * Checks how the player's language is worked out. ParseLanguage maps one locale name to a
 * language, LanguageFromEnvironment decides which variable supplies that name, and Application
 * returns the result unless an override is set. The first two layers get their input from tables,
 * so the language of the host matters only in the last check.
 */
#include "platform/app/Application.h"
#include "platform/app/SystemLanguage.h"

#include <gtest/gtest.h>

namespace Crashmoor {
namespace {

TEST(AppSystemLanguageTest, ParsesLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Letter case and the choice between "-" and "_" make no difference, and the encoding after
    // "." or the modifier after "@" is dropped. For most languages the region is ignored too, but
    // for Chinese it picks the script: CN and SG give simplified, TW and HK traditional, and a
    // bare zh stays undecided. A script that is written out beats the region, so zh-Hant-CN is
    // traditional.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"en-US", SystemLanguage::English},
        {"EN_gb", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},
        {"es", SystemLanguage::Spanish},
        {"it_IT.ISO-8859-1", SystemLanguage::Italian},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"ja_JP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"pl_PL", SystemLanguage::Polish},
        {"tr_TR", SystemLanguage::Turkish},
        {"nl_BE", SystemLanguage::Dutch},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional}, // the script says more than the region
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"c_CZ", SystemLanguage::Unknown}, // not the C locale
        {"ukr", SystemLanguage::Unknown},  // three-letter codes are not two-letter ones
    };
    // Names are compared instead of enum values so that a failure can be read, and the quotes keep
    // an empty locale visible in the message.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageName(ParseLanguage(c.locale)), LanguageName(c.language)) << '"' << c.locale << '"';
}

TEST(AppSystemLanguageTest, FollowsTheEnvironmentsPrecedence) {
    struct Case {
        EnvLookup env;
        SystemLanguage language;
        const char* why;
    };
    // LANGUAGE is a list split at colons and comes before LC_ALL: in "xx:ja_JP:de" the unknown xx
    // is skipped, ja_JP gives Japanese, and de is never used. If none of its entries is known, the
    // search goes on to the other variables, as with "xx:yy" and a Korean LANG. Having no variable
    // set means English, but a locale that is set and not recognised gives Unknown, so the caller
    // can tell the two apart.
    const Case cases[] = {
        {FakeEnvironment({}), SystemLanguage::English, "nothing set"},
        {FakeEnvironment({{"LANG", "C.UTF-8"}}), SystemLanguage::English, "untranslated system"},
        {FakeEnvironment({{"LANG", "fr_FR.UTF-8"}}), SystemLanguage::French, "LANG alone"},
        {FakeEnvironment({{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}), SystemLanguage::German, "LC_MESSAGES over LANG"},
        {FakeEnvironment({{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "it_IT"}}), SystemLanguage::Italian, "LC_ALL over LC_MESSAGES"},
        {FakeEnvironment({{"LC_ALL", "it_IT"}, {"LANGUAGE", "xx:ja_JP:de"}}), SystemLanguage::Japanese, "first known of LANGUAGE"},
        {FakeEnvironment({{"LANG", "ko_KR"}, {"LANGUAGE", "xx:yy"}}), SystemLanguage::Korean, "LANGUAGE with nothing known"},
        {FakeEnvironment({{"LANG", "ko_KR"}, {"LC_ALL", ""}}), SystemLanguage::Korean, "empty means unset"},
        {FakeEnvironment({{"LANG", "xx_YY"}}), SystemLanguage::Unknown, "a language the game lacks"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageName(LanguageFromEnvironment(c.env)), LanguageName(c.language)) << c.why;
}

TEST(AppSystemLanguageTest, OverrideWinsUntilCleared) {
    Application::SetSystemLanguageOverride(SystemLanguage::Turkish);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Turkish);
    Application::SetSystemLanguageOverride(std::nullopt);
    // After clearing, the answer depends on the machine, so the expected value is worked out from
    // the same live environment.
    EXPECT_EQ(Application::SystemLanguage(), LanguageFromEnvironment(ProcessEnvironment()));
}

} // namespace
} // namespace Crashmoor
