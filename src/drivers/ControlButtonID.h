#pragma once
// ControlButtonID: the five on-screen driving buttons, as the tutorial and the button layout
// name them. Undefined names none.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class ControlButtonID : uint8_t {
    Undefined = 0,
    Gas = 1,
    Brake = 2,
    Nitro = 3,
    LeftSteer = 4,
    RightSteer = 5,
};

template <>
struct EnumNames<ControlButtonID> {
    static constexpr std::pair<ControlButtonID, std::string_view> entries[] = {
        {ControlButtonID::Undefined, "Undefined"}, {ControlButtonID::Gas, "Gas"},
        {ControlButtonID::Brake, "Brake"},         {ControlButtonID::Nitro, "Nitro"},
        {ControlButtonID::LeftSteer, "LeftSteer"}, {ControlButtonID::RightSteer, "RightSteer"}};
};

} // namespace Crashmoor
