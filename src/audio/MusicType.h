#pragma once
// MusicType: the music the game asks for. The numbers never change.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class MusicType : uint8_t {
    NoMusic = 0,
    Menu = 1,
    GameTrack = 2,
    Victory = 3,
};

template <>
struct EnumNames<MusicType> {
    static constexpr std::pair<MusicType, std::string_view> entries[] = {
        {MusicType::NoMusic, "NoMusic"}, {MusicType::Menu, "Menu"}, {MusicType::GameTrack, "GameTrack"},
        {MusicType::Victory, "Victory"}};
};

} // namespace Crashmoor
