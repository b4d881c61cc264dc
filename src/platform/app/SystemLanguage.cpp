/*
 * Turns locale names into the game's language values. Every name goes through ParseLanguage, which
 * normalises it, splits it at the first separator and looks its code up in a table, with Chinese
 * left to a helper that reads the remaining parts. Application::SystemLanguage asks the override,
 * then SDL's list, then the environment. Unknown serves as the signal to try the next entry while
 * walking SDL's list or LANGUAGE.
 */
#include "platform/app/SystemLanguage.h"

#include "platform/app/Application.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace Crashmoor {
namespace {

// Only ASCII letters change, so the result does not depend on the C locale the process runs under,
// as std::tolower would.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ISO 639 codes (with the old ones some systems still report: iw, in, no).
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 30> CODES = {{
    {"en", SystemLanguage::English},     {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},      {"it", SystemLanguage::Italian},
    {"ru", SystemLanguage::Russian},     {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese},  {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},      {"pl", SystemLanguage::Polish},
    {"tr", SystemLanguage::Turkish},     {"nl", SystemLanguage::Dutch},
    {"uk", SystemLanguage::Ukrainian},   {"ar", SystemLanguage::Arabic},
    {"cs", SystemLanguage::Czech},       {"da", SystemLanguage::Danish},
    {"fi", SystemLanguage::Finnish},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},   {"no", SystemLanguage::Norwegian},
    {"ro", SystemLanguage::Romanian},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"vi", SystemLanguage::Vietnamese}
}};

// The first part that is recognised decides, and others are skipped. For "zh-Hans-HK" the rest is
// "hans-hk": "hans" matches first, so the answer is ChineseSimplified although HK alone would give
// ChineseTraditional.
SystemLanguage Chinese(std::string_view rest) {
    // rest: what followed "zh", lowercased, in parts separated by '_' or '-'.
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find_first_of("_-", start);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        if (part == "hans" || part == "cn" || part == "sg") return SystemLanguage::ChineseSimplified;
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return SystemLanguage::ChineseTraditional;
        // After the last part end equals the size, so start passes it and the loop stops.
        start = end + 1;
    }
    return SystemLanguage::Chinese;
}

} // namespace

SystemLanguage ParseLanguage(std::string_view locale) {
    // The views taken below point into this string, so it must not change once they exist.
    std::string name = Lower(locale);
    // Drop the codeset and modifier: "fr_fr.utf-8@euro" -> "fr_fr".
    if (const size_t cut = name.find_first_of(".@"); cut != std::string::npos) name.resize(cut);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.pop_back();
    // Checked after trimming, so a name that is only a codeset, such as ".UTF-8", also ends here.
    if (name.empty()) return SystemLanguage::Unknown;
    if (name == "c" || name == "posix") return SystemLanguage::English;

    const size_t split = name.find_first_of("_-");
    const std::string_view code = std::string_view(name).substr(0, split);
    // The missing separator needs its own case: npos + 1 wraps to 0, and rest would become the
    // whole name. The substr for code needs none, since a count of npos takes everything.
    const std::string_view rest = split == std::string::npos ? std::string_view() : std::string_view(name).substr(split + 1);
    if (code == "zh") return Chinese(rest);
    // The whole code must match, so "fil" is not taken for "fi".
    for (const auto& [iso, language] : CODES)
        if (iso == code) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment(const EnvLookup& env) {
    if (auto list = env("LANGUAGE")) {
        std::string_view preferences = *list;
        size_t start = 0;
        // For "xx:de" the first pass reads 0 to 2 and gets Unknown, the second reads 3 to 5 and
        // returns German. An empty entry, as after a trailing colon, parses as Unknown and is
        // skipped.
        while (start <= preferences.size()) {
            size_t end = preferences.find(':', start);
            if (end == std::string_view::npos) end = preferences.size();
            const SystemLanguage language = ParseLanguage(preferences.substr(start, end - start));
            if (language != SystemLanguage::Unknown) return language;
            start = end + 1;
        }
    }
    // The first variable found decides even when its language is not known: LC_ALL=xx with
    // LANG=fr_FR returns Unknown, not French. English is only for when none of the three is set.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = env(variable)) return ParseLanguage(*value);
    return SystemLanguage::English;
}

// The names are string literals, so the returned view stays valid for the whole run. A new
// enumerator needs its own case, or it falls through to "Unknown" at the end.
std::string_view LanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::Ukrainian: return "Ukrainian";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::Greek: return "Greek";
    case SystemLanguage::Hebrew: return "Hebrew";
    case SystemLanguage::Hungarian: return "Hungarian";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Romanian: return "Romanian";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    }
    return "Unknown";
}

namespace {
// Empty means no override, which differs from an override that holds Unknown: the latter is
// returned as it is.
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> language;
    return language;
}

// SDL's list, most preferred first; Unknown when SDL has none the game knows.
SystemLanguage FromSdlLocales() {
    // SDL allocates this array and the caller frees it. It ends with an entry whose language is
    // null, which is what stops the loop below.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return SystemLanguage::Unknown;
    SystemLanguage found = SystemLanguage::Unknown;
    for (const SDL_Locale* l = locales; l->language != nullptr && found == SystemLanguage::Unknown; ++l) {
        std::string name = l->language;
        // The country may be null. Joining it matters for Chinese: "zh" with "TW" becomes "zh_TW"
        // and reads as ChineseTraditional.
        if (l->country != nullptr) name += std::string("_") + l->country;
        found = ParseLanguage(name);
    }
    SDL_free(locales);
    return found;
}
} // namespace

SystemLanguage Application::SystemLanguage() {
    if (LanguageOverride()) return *LanguageOverride();
    // Passing 0 asks for the mask of all initialised subsystems, so any one of them running is
    // enough to consult SDL.
    if (SDL_WasInit(0) != 0) {
        // The enum needs its namespace here because the member function of the same name hides it
        // inside Application.
        const Crashmoor::SystemLanguage language = FromSdlLocales();
        if (language != Crashmoor::SystemLanguage::Unknown) return language;
    }
    return LanguageFromEnvironment(ProcessEnvironment());
}

void Application::SetSystemLanguageOverride(std::optional<Crashmoor::SystemLanguage> language) {
    LanguageOverride() = language;
}

} // namespace Crashmoor
