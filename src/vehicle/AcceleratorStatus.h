#pragma once
// AcceleratorStatus: what a driver asks of a car's throttle. The numbers never change.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class AcceleratorStatus : uint8_t {
    Idle = 0,
    Accelerate = 1,
    Backway = 2, // reverse
};

template <>
struct EnumNames<AcceleratorStatus> {
    static constexpr std::pair<AcceleratorStatus, std::string_view> entries[] = {
        {AcceleratorStatus::Idle, "Idle"}, {AcceleratorStatus::Accelerate, "Accelerate"}, {AcceleratorStatus::Backway, "Backway"}};
};

} // namespace Crashmoor
