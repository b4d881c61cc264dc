#pragma once
// How well each zone of a car's body shields the car: a zone's defence coefficient scales the
// force of a hit on it before it becomes damage. The nose and the tail are built to take a
// crash, the flank and the wheels' corners are not.

#include "vehicle/HitZone.h"

namespace Crashmoor {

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
