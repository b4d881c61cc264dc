#pragma once
// CarCollisionResult: what a scoring hit is worth — the points for the striking driver, the
// damage dealt (whole health points), the announcement text and the kind of hit. Made whole,
// never changed.

#include "damage/RuckleCollisionType.h"

#include <string>

namespace Crashmoor {

class CarCollisionResult {
public:
    CarCollisionResult() = default;
    CarCollisionResult(int score, int damage, std::string splash, Crashmoor::RuckleCollisionType type)
        : Score(score), Damage(damage), Splash(std::move(splash)), RuckleCollisionType(type) {}

    int Score = 0;
    int Damage = 0;
    std::string Splash;
    Crashmoor::RuckleCollisionType RuckleCollisionType = Crashmoor::RuckleCollisionType::SimpleHit;
};

} // namespace Crashmoor
