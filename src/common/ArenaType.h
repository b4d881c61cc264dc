#pragma once
// ArenaType: the arenas a league is fought in. The member name names the arena's level
// template: "Levels/Map_" + name. Generated leagues use the first GameConstants::ARENAS_COUNT
// members; Store exists for authored leagues only.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class ArenaType : uint8_t {
    Stadium = 0,
    KickRoom = 1,
    MallParking = 2,
    Store = 3,
};

template <>
struct EnumNames<ArenaType> {
    static constexpr std::pair<ArenaType, std::string_view> entries[] = {
        {ArenaType::Stadium, "Stadium"},
        {ArenaType::KickRoom, "KickRoom"},
        {ArenaType::MallParking, "MallParking"},
        {ArenaType::Store, "Store"},
    };
};

} // namespace Crashmoor
