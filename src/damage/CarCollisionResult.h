#pragma once
// CarCollisionResult: what a scoring hit is worth — the points for the striking driver, the
// damage dealt (whole health points), the announcement text and the kind of hit. Made whole,
// never changed. The text is a view of a text that lives for the whole run (the game's own
// announcement table or a literal), so results are copied around without allocating.

#include "damage/RuckleCollisionType.h"

#include <string_view>

namespace Crashmoor {

class CarCollisionResult {
public:
    CarCollisionResult() = default;
    CarCollisionResult(int score, int damage, std::string_view splash, Crashmoor::RuckleCollisionType type)
        : Score(score), Damage(damage), Splash(splash), RuckleCollisionType(type) {}

    int Score = 0;
    int Damage = 0;
    std::string_view Splash;
    Crashmoor::RuckleCollisionType RuckleCollisionType = Crashmoor::RuckleCollisionType::SimpleHit;
};

} // namespace Crashmoor
