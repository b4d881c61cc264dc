#pragma once
// SystemLanguage: the language the player's device speaks, which picks the game's texts.
//
// ParseLanguage reads one locale name, in POSIX form ("fr_FR.UTF-8", "pt_BR@euro") or BCP 47
// form ("zh-Hant-TW", "en-US"), case-insensitively. Chinese is split by script when the name
// says it (Hans / Hant) or by region (CN, SG: simplified; TW, HK, MO: traditional); "zh" alone
// is Chinese. "C" and "POSIX" are the untranslated locale and read as English. A name that is
// empty or names a language the game does not know is Unknown.
//
// LanguageFromEnvironment applies the POSIX rules to a set of variables: LANGUAGE first (a
// colon-separated list of preferences: the first one the game knows wins, unknown ones are
// skipped), then the first of LC_ALL, LC_MESSAGES, LANG that is set decides; nothing set
// means English, the language of an untranslated system. Application::SystemLanguage uses
// SDL's preferred locales first when SDL is running (see Application.h).

#include "platform/app/Environment.h"

#include <string_view>

namespace Crashmoor {

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Russian,
    Spanish,
    Portuguese,
    Japanese,
    Korean,
    Polish,
    Turkish,
    Dutch,
    Ukrainian,
    Arabic,
    Czech,
    Danish,
    Finnish,
    Greek,
    Hebrew,
    Hungarian,
    Indonesian,
    Norwegian,
    Romanian,
    Swedish,
    Thai,
    Vietnamese,
};

SystemLanguage ParseLanguage(std::string_view locale);
SystemLanguage LanguageFromEnvironment(const EnvLookup& env);
// The language's English name ("ChineseSimplified"), for logs and settings files.
std::string_view LanguageName(SystemLanguage language);

} // namespace Crashmoor
