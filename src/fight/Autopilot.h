#pragma once
// Autopilot: drives the player's car in headless fights the way a player's thumbs would. It
// presses and releases the button layout's zones (ControlsUI) with fingers of its own, so
// every command goes through the input module exactly as touches do; it never commands the
// car itself. The headless runner adds it to the session object.
//
// Each frame while the controls are live: it aims at the nearest opponent ahead (in front of
// the car within AHEAD_ANGLE either side; the nearest of all when none is ahead), holds the
// gas, steers left or right when the target is more than STEER_DEADBAND off the nose, and
// holds nitro while lined up (within NITRO_ANGLE) and the target is between NITRO_MIN_RANGE
// and NITRO_MAX_RANGE away with fuel in the tank. When the car has crawled below STUCK_SPEED
// for STUCK_TIME with the gas held, it holds the brake (the input module then reverses) for
// a random REVERSE_TIME_MIN .. REVERSE_TIME_MAX, steering the other way, and drives on.
// Its only randomness is a generator of its own, seeded by the runner with the fight's seed:
// it never draws from the game's generator, so the same fight played back from a replay
// (without the autopilot) sees the same game draws.
// Steady frames allocate nothing: opponents are gathered every RESCAN_TIME into a fixed list.

#include "drivers/ControlButtonID.h"
#include "drivers/ControlsUI.h"
#include "platform/app/SeededRandom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace Crashmoor {

class CarBehaviourScript;

class Autopilot : public Component {
public:
    static constexpr float AHEAD_ANGLE = 75.0f;      // degrees either side of the nose
    static constexpr float STEER_DEADBAND = 6.0f;    // degrees
    static constexpr float NITRO_ANGLE = 8.0f;       // degrees
    static constexpr float NITRO_MIN_RANGE = 6.0f;   // units
    static constexpr float NITRO_MAX_RANGE = 45.0f;  // units
    static constexpr float NITRO_MIN_TANK = 0.25f;   // tank share needed to light it
    static constexpr float STUCK_SPEED = 1.5f;       // units/s
    static constexpr float STUCK_TIME = 0.6f;        // seconds
    static constexpr float REVERSE_TIME_MIN = 0.9f;  // seconds
    static constexpr float REVERSE_TIME_MAX = 1.6f;  // seconds
    static constexpr float RESCAN_TIME = 0.5f;       // seconds between gathering the opponents
    static constexpr int FINGER_BASE = 900;          // the autopilot's finger ids: 900 + button

    // What it decided this frame (for tests and the report).
    bool IsReversing() const { return _reverseLeft > 0.0f; }
    Ref<CarBehaviourScript> Target() const { return _target; }

    // Adds the tutorial's answerer beside it, so a driven fight never stays frozen on a lesson,
    // and pins the fight's layout to the buttons it presses.
    void Awake() override;
    // Seeds its own generator (the reversing times); the runner passes the fight's seed.
    void SetSeed(uint64_t seed) { _random = SeededRandom(static_cast<int64_t>(seed)); }

    void Update() override;
    void OnDisable() override;

private:
    using Wanted = HeldButtons;
    void Rescan();
    void ReleaseAll();

    static constexpr size_t MAX_OPPONENTS = 16;
    std::array<Ref<CarBehaviourScript>, MAX_OPPONENTS> _opponents{};
    size_t _opponentCount = 0;
    float _rescanLeft = 0.0f;
    Ref<CarBehaviourScript> _target;
    float _stuckTime = 0.0f;
    float _reverseLeft = 0.0f;
    bool _reverseSteerRight = false;
    bool _nitroHeld = false;
    SeededRandom _random{0};
};

} // namespace Crashmoor
