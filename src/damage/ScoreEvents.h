#pragma once
// ScoreEvents: the moments of a fight that count for the scoreboard, as the damage rules decide
// them. A car hit that its receiver survived is handed on once (CarCollision::ShowInTable), a
// car killed by another car names both drivers (HPModule). The round's scoreboard listens
// (scoring/HitsTable.h); with none listening they go nowhere. Raised synchronously, inside the
// hit's handling. Main thread only.

#include "damage/CarCollision.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class Person;

struct ScoreEvents {
    static inline Event<CarCollision::CarCollisionDetails&> OnHitShownEvent;
    // The victim's driver, then the killer's.
    static inline Event<const Person&, const Person&> OnPersonKilledEvent;
};

} // namespace Crashmoor
