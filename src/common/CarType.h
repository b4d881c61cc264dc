#pragma once
// CarType: the car models of the game. The member name names the model's resources: its
// settings asset is "Scriptables/CarSettings/" + name and its model template "Cars/" + name.
// The numbers are saved (the player's car, the bit set of bought cars), so they never change.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class CarType : uint8_t {
    Undefined = 0,
    FordMustang1965 = 1,
    ChevroletCamaro = 2,
    Kafer = 3,
    CrownVictoria = 4,
    DodgeChallenger = 5,
    VWMinibus = 6,
};

template <>
struct EnumNames<CarType> {
    static constexpr std::pair<CarType, std::string_view> entries[] = {
        {CarType::Undefined, "Undefined"},
        {CarType::FordMustang1965, "FordMustang1965"},
        {CarType::ChevroletCamaro, "ChevroletCamaro"},
        {CarType::Kafer, "Kafer"},
        {CarType::CrownVictoria, "CrownVictoria"},
        {CarType::DodgeChallenger, "DodgeChallenger"},
        {CarType::VWMinibus, "VWMinibus"},
    };
};

} // namespace Crashmoor
