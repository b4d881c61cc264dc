#pragma once
// FightRecorder: watches one fight for its report — every car's deaths, the kills credited to
// each driver, the scoring hits the scoreboard accepted (by collision kind) and every car
// destroyed, credited or not — and what the arena's gadgets did: kicks of the kick platforms
// (with the cars they threw) and cars taken over by acceleration zones. It lives on the session object and ends with it. Drivers are
// keyed by their league list identifier (-1 the player).

#include "damage/RuckleCollisionType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <array>
#include <map>
#include <vector>

namespace Crashmoor {

class FightRecorder : public Component {
public:
    static constexpr size_t KIND_COUNT = 7;

    int Deaths(int id) const;
    int Kills(int id) const;
    int CarsDestroyed() const { return _carsDestroyed; }
    int HitsOfKind(RuckleCollisionType kind) const { return _hits[static_cast<size_t>(kind)]; }
    int Kicks() const { return _kicks; }
    int CarsThrown() const { return _carsThrown; }
    int ZonePushes() const { return _zonePushes; }

    void Start() override;

private:
    std::map<int, int> _deaths;
    std::map<int, int> _kills;
    std::array<int, KIND_COUNT> _hits{};
    int _carsDestroyed = 0;
    int _kicks = 0;
    int _carsThrown = 0;
    int _zonePushes = 0;
    std::vector<Subscription> _subscriptions;
};

} // namespace Crashmoor
