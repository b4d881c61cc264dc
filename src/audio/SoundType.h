#pragma once
// SoundType: the one-shot sounds of a fight. The member name names the clip's resource
// ("Sound/CarExplosion", or the folder "Sound/CarHitHeavy/" for the hit variants).

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class SoundType : uint8_t {
    Undefined = 0,
    CarExplosion = 1,
    TiresScreech = 2,
    CarHitLight = 3,
    CarHitMedium = 4,
    CarHitHeavy = 5,
    NitroEffect = 6,
    NitroActivated = 7,
};

template <>
struct EnumNames<SoundType> {
    static constexpr std::pair<SoundType, std::string_view> entries[] = {
        {SoundType::Undefined, "Undefined"},         {SoundType::CarExplosion, "CarExplosion"},
        {SoundType::TiresScreech, "TiresScreech"},   {SoundType::CarHitLight, "CarHitLight"},
        {SoundType::CarHitMedium, "CarHitMedium"},   {SoundType::CarHitHeavy, "CarHitHeavy"},
        {SoundType::NitroEffect, "NitroEffect"},     {SoundType::NitroActivated, "NitroActivated"}};
};

} // namespace Crashmoor
