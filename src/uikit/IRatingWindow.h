#pragma once
// IRatingWindow: a view of league standings — the menu's saved league rating, the fight's live
// or final standings, the compact panel of the fight's end. Fill shows the given league's
// standings; PlayerPlace is then the player's 1-based row in what is shown.

#include <cstdint>

namespace Crashmoor {

class ILeagueDataContainer;

class IRatingWindow {
public:
    virtual ~IRatingWindow() = default;
    virtual int32_t PlayerPlace() const = 0;
    virtual void Fill(const ILeagueDataContainer& leagueSettings) = 0;
};

} // namespace Crashmoor
