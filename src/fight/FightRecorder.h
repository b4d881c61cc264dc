#pragma once
// FightRecorder: watches one fight for its report — every car's deaths, the kills credited to
// each driver, the scoring hits the scoreboard accepted (by collision kind), every car
// destroyed, credited or not, the damage each driver dealt and took, and how long each car sat
// stuck. It lives on the session object and ends with it. Drivers are keyed by their league
// list identifier (-1 the player).
//
// Damage is counted from the cars' hit reports with positive damage (the fatal one included):
// taken by the car that was hit, dealt by the other car when a car did it (walls deal none).
// Stuck time, in seconds of game time, adds up the physics steps in which a living car had its
// throttle on (accelerating or reversing) and moved slower than STUCK_SPEED. Upside-down
// time adds up the steps in which a living car lay on its roof or side (its up direction more
// than 60 degrees off the world's, UPSIDE_DOWN_UP the cosine), with the longest unbroken spell.
// It also counts what the arena's gadgets did: kicks of the kick platforms (with the cars they
// threw) and cars taken over by acceleration zones.

#include "damage/RuckleCollisionType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <array>
#include <map>
#include <vector>

namespace Crashmoor {

class CarBehaviourScript;
class CarController;

class FightRecorder : public Component {
public:
    static constexpr size_t KIND_COUNT = 7;
    static constexpr float STUCK_SPEED = 1.0f; // units/s
    static constexpr float UPSIDE_DOWN_UP = 0.5f; // the car's up . world up below this: roof or side

    int Deaths(int id) const;
    int Kills(int id) const;
    double DamageDealt(int id) const;
    double DamageTaken(int id) const;
    double StuckSeconds(int id) const;
    double UpsideDownSeconds(int id) const;
    double LongestUpsideDown(int id) const; // the longest spell, seconds
    int CarsDestroyed() const { return _carsDestroyed; }
    int HitsOfKind(RuckleCollisionType kind) const { return _hits[static_cast<size_t>(kind)]; }
    // Points credited for hits of a kind (CarDestroyed: for kills), extra-time doubling included.
    int PointsOfKind(RuckleCollisionType kind) const { return _points[static_cast<size_t>(kind)]; }
    int Kicks() const { return _kicks; }
    int CarsThrown() const { return _carsThrown; }
    int ZonePushes() const { return _zonePushes; }

    void Start() override;
    void FixedUpdate() override;

private:
    struct Watched {
        Ref<CarBehaviourScript> driver;
        Ref<CarController> car; // the car whose hits are counted (rebuilt on respawn)
        Subscription hits;
        double upsideDownSpell = 0.0; // seconds of the spell going on, 0 while upright
    };
    void WatchCar(Watched& watched);

    std::map<int, int> _deaths;
    std::map<int, int> _kills;
    std::map<int, double> _dealt;
    std::map<int, double> _taken;
    std::map<int, double> _stuck;
    std::map<int, double> _upsideDown;
    std::map<int, double> _longestUpsideDown;
    std::array<int, KIND_COUNT> _hits{};
    std::array<int, KIND_COUNT> _points{};
    int _carsDestroyed = 0;
    int _kicks = 0;
    int _carsThrown = 0;
    int _zonePushes = 0;
    std::vector<Subscription> _subscriptions;
    std::vector<Watched> _watched; // sized once in Start: its elements never move
};

} // namespace Crashmoor
