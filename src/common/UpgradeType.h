#pragma once
// UpgradeType: the car parameters the hangar sells upgrade steps of. The member name is
// part of the preference key of a car's upgrade fraction: car name + ":" + upgrade name
// ("Kafer:Engine"). The numbers never change.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class UpgradeType : uint8_t {
    Engine = 0,
    Controls = 1,
    Mass = 2,
};

template <>
struct EnumNames<UpgradeType> {
    static constexpr std::pair<UpgradeType, std::string_view> entries[] = {
        {UpgradeType::Engine, "Engine"}, {UpgradeType::Controls, "Controls"}, {UpgradeType::Mass, "Mass"}};
};

} // namespace Crashmoor
