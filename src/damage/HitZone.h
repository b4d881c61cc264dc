#pragma once
// HitZone: where on a car's body a hit landed, and how well that zone shields the car.
//
// The zone of a point is found by DefineHitZone (HitZoneDetector.h). A zone's defence
// coefficient scales the force of a hit on it before it becomes damage: the nose and the
// tail are built to take a crash, the flank and the wheels' corners are not.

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

class HitZoneExtension {
public:
    static constexpr float DEFAULT_DEFENCE_CF = 1.0f;

    // Share of a hit's force on this zone that turns into damage (0 .. 1).
    static constexpr float GetDefenceCoefficient(HitZone zone) {
        switch (zone) {
        case HitZone::Front: return 0.1f;
        case HitZone::Back: return 0.2f;
        case HitZone::Fender: return 0.3f;
        case HitZone::Roof: return 0.4f;
        default: return DEFAULT_DEFENCE_CF;
        }
    }
};

} // namespace Crashmoor
