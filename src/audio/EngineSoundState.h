#pragma once
// EngineSoundState: which engine loop of its sound pack a car plays. The numbers never change.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class EngineSoundState : uint8_t {
    Disabled = 0,
    Accelerating = 1,
    FullThrottle = 2,
    Braking = 3,
    Backway = 4,
};

template <>
struct EnumNames<EngineSoundState> {
    static constexpr std::pair<EngineSoundState, std::string_view> entries[] = {
        {EngineSoundState::Disabled, "Disabled"},         {EngineSoundState::Accelerating, "Accelerating"},
        {EngineSoundState::FullThrottle, "FullThrottle"}, {EngineSoundState::Braking, "Braking"},
        {EngineSoundState::Backway, "Backway"}};
};

} // namespace Crashmoor
