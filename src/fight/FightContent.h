#pragma once
// Whether the next fight can be built at all: its arena, the drivers' templates and every
// car of the current league. A fight without them would be played with nobody in it and
// paid as a win, so headless fights and the windowed game refuse to start instead.

#include <string>

namespace Crashmoor {

struct FightContent {
    // What of the next fight's arena, drivers and cars cannot be loaded, as "cannot load A.json,
    // B.json"; "" when all can (or when no league is saved yet, which the fight itself reports).
    static std::string Missing();
};

} // namespace Crashmoor
