#pragma once
// HitZone: where on a car's body a hit landed. The zone of a point is found by the car's
// model (CarController::DefineHitZone; the damage code's HitZoneDetector.h has the rule), and
// how well each zone shields the car is the damage code's (HitZoneExtension.h).

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class HitZone : uint8_t {
    Undefined = 0,
    Bottom = 1,
    Front = 2,
    Corner = 3,
    Fender = 4,
    Center = 5,
    Roof = 6,
    Back = 7,
};

template <>
struct EnumNames<HitZone> {
    static constexpr std::pair<HitZone, std::string_view> entries[] = {
        {HitZone::Undefined, "Undefined"}, {HitZone::Bottom, "Bottom"}, {HitZone::Front, "Front"},
        {HitZone::Corner, "Corner"},       {HitZone::Fender, "Fender"}, {HitZone::Center, "Center"},
        {HitZone::Roof, "Roof"},           {HitZone::Back, "Back"}};
};

} // namespace Crashmoor
