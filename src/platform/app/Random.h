#pragma once
// Random: the game's global uniform generator (spawn points, hit sparks, which sound plays).
//
// One Pcg32 for the whole process (see Pcg32.h for the algorithm), seeded from the system's
// entropy at first use, or by InitState: the headless runner seeds it from --seed, so the
// same seed replays the same fight bit for bit. Main thread only. Draw by draw:
//  - Value(): a float in [0, 1], both ends included (24 bits);
//  - Range(int, int): [min, max), by an exactly uniform bounded draw; min when max <= min;
//  - Range(float, float): [min, max] (or [max, min] when given backwards), from one Value();
//  - InsideUnitSphere / InsideUnitCircle: uniform in the ball / disc by rejection from the
//    cube / square (three / two Values per attempt); OnUnitSphere: such a point, normalised
//    (points too near the centre to normalise are rejected too).
// The number of draws a point takes varies, but the sequence is the same for the same seed.

#include "platform/app/Pcg32.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace Crashmoor {

class Random {
public:
    static void InitState(uint64_t seed);
    // The generator's position, to put a sequence aside and resume it (or replay it).
    static Pcg32 State();
    static void SetState(const Pcg32& state);

    static float Value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
};

} // namespace Crashmoor
