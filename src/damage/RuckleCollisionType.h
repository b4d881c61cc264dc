#pragma once
// RuckleCollisionType: how two cars met. The numeric order is a ranking: when the player's
// hits on one opponent are gathered into one announcement, the highest kind among them names
// it. Each kind has the label the announcements show.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class RuckleCollisionType : uint8_t {
    SimpleHit = 0,
    Shunt = 1,
    Kiss = 2,
    SideSwipe = 3,
    HeadOn = 4,
    TBone = 5,
    CarDestroyed = 6,
};

template <>
struct EnumNames<RuckleCollisionType> {
    static constexpr std::pair<RuckleCollisionType, std::string_view> entries[] = {
        {RuckleCollisionType::SimpleHit, "SimpleHit"}, {RuckleCollisionType::Shunt, "Shunt"},
        {RuckleCollisionType::Kiss, "Kiss"},           {RuckleCollisionType::SideSwipe, "SideSwipe"},
        {RuckleCollisionType::HeadOn, "HeadOn"},       {RuckleCollisionType::TBone, "TBone"},
        {RuckleCollisionType::CarDestroyed, "CarDestroyed"}};
};

class RuckleCollisionTypeExtension {
public:
    // The word an announcement uses for the kind; a plain hit (and any unknown value) is a strike.
    static constexpr std::string_view GetLabel(RuckleCollisionType type) {
        switch (type) {
        case RuckleCollisionType::Shunt: return "Shunt!";
        case RuckleCollisionType::Kiss: return "Kiss!";
        case RuckleCollisionType::SideSwipe: return "Side Swipe!";
        case RuckleCollisionType::HeadOn: return "Head On!";
        case RuckleCollisionType::TBone: return "T-Bone!";
        case RuckleCollisionType::CarDestroyed: return "Car Destroyed!";
        default: return "Strike!";
        }
    }
};

} // namespace Crashmoor
