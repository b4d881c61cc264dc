#pragma once
// CameraPlacement: where the follow camera stands when the arena is in the way.
//
// The rig asks for a place (`wanted`, behind and above the car) and the camera looks from it
// at the focus (just above the car). The placement casts from the focus towards the wanted
// place and stops RADIUS short of any wall or solid piece (the walls rise without end, so it
// never stands over or outside them): it pulls in at once and eases back out at
// EASE_OUT_RATE (a share of the wanted distance per second). When the way back leaves less
// than MIN_ROOM, it looks for room higher up, raising the line from the focus in RAISE_STEP
// steps up to MAX_RAISE, and swings there at RAISE_RATE; so against a wall it rises over the
// car rather than closing in on it. It never stands inside the car's body: a place inside it
// (grown by RADIUS) is lifted over its roof. Thin props never move it; the ones in the way
// are hidden (CameraOccluders). With nothing in the way the place is the wanted place.

#include "camera/CameraOccluders.h"
#include "platform/core/Math.h"

namespace Crashmoor {

class CameraPlacement {
public:
    static constexpr float RADIUS = 0.5f;          // metres kept clear round the eye
    static constexpr float MIN_ROOM = 5.0f;         // metres from the focus before it rises
    static constexpr float RAISE_STEP = 10.0f;      // degrees
    static constexpr float MAX_RAISE = 60.0f;       // degrees above the wanted line
    static constexpr float MAX_ELEVATION = 85.0f;   // degrees above the ground, at most
    static constexpr float RAISE_RATE = 90.0f;      // degrees per second
    static constexpr float EASE_OUT_RATE = 0.8f;    // share of the wanted distance per second

    // `body`: the car's body box (null: none). `dt`: seconds since the last place.
    Vector3 Place(const CameraOccluders& occluders, const Vector3& focus, const Vector3& wanted,
                  const CameraOccluders::Box* body, float dt);
    // Forget the easing (a respawn, a new arena): the next place is taken at once.
    void Reset() { _fraction = 1.0f; _raise = 0.0f; _fresh = true; }

    float Fraction() const { return _fraction; }
    float Raise() const { return _raise; }

private:
    float _fraction = 1.0f; // of the wanted distance
    float _raise = 0.0f;    // degrees
    bool _fresh = true;
};

} // namespace Crashmoor
