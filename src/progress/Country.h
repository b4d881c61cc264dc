#pragma once
// Country: a driver's country, shown as a flag beside the name. The flag is the sprite at
// "Textures/CountryFlags/" + the member name. The player's country comes from the device's
// language (CountryFromLanguage); languages the game has no country for give Undefined.

#include "platform/app/SystemLanguage.h"
#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class Country : uint8_t {
    Undefined = 0,
    China = 1,
    France = 2,
    Germany = 3,
    Greece = 4,
    Italy = 5,
    Japan = 6,
    Netherlands = 7,
    Poland = 8,
    Romania = 9,
    Russia = 10,
    SouthKorea = 11,
    Spain = 12,
    Sweden = 13,
    Taiwan = 14,
    Thailand = 15,
    Turkey = 16,
    UK_USA = 17,
    Ukraine = 18,
    Vietnam = 19,
};

template <>
struct EnumNames<Country> {
    static constexpr std::pair<Country, std::string_view> entries[] = {
        {Country::Undefined, "Undefined"}, {Country::China, "China"},
        {Country::France, "France"},       {Country::Germany, "Germany"},
        {Country::Greece, "Greece"},       {Country::Italy, "Italy"},
        {Country::Japan, "Japan"},         {Country::Netherlands, "Netherlands"},
        {Country::Poland, "Poland"},       {Country::Romania, "Romania"},
        {Country::Russia, "Russia"},       {Country::SouthKorea, "SouthKorea"},
        {Country::Spain, "Spain"},         {Country::Sweden, "Sweden"},
        {Country::Taiwan, "Taiwan"},       {Country::Thailand, "Thailand"},
        {Country::Turkey, "Turkey"},       {Country::UK_USA, "UK_USA"},
        {Country::Ukraine, "Ukraine"},     {Country::Vietnam, "Vietnam"},
    };
};

// The country the game gives a player whose device speaks `language`.
constexpr Country CountryFromLanguage(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return Country::China;
    case SystemLanguage::English: return Country::UK_USA;
    case SystemLanguage::French: return Country::France;
    case SystemLanguage::German: return Country::Germany;
    case SystemLanguage::Italian: return Country::Italy;
    case SystemLanguage::Russian: return Country::Russia;
    case SystemLanguage::Spanish: return Country::Spain;
    default: return Country::Undefined;
    }
}

} // namespace Crashmoor
