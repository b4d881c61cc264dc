#pragma once
// Where a hit landed on a car: the car's hit zone of a world point.
//
// The point is taken relative to the centre of the car's main box collider and expressed in
// the box's own frame (x right, y up, z forward along the car), so the zones ride with the
// car whichever way it faces or leans. With e the box's half-extents in that frame and r the
// point:
//   r.y <= -1.5 e.y: Bottom;   r.y >= 1.5 e.y: Roof;
//   q = r.z / e.z >= 0.9: Front;   q <= -0.9: Back;
//   r.z >= e.z - front fender length, or r.z <= rear fender length - e.z: Fender;
//   otherwise Center.
// Corner is never the result. A car whose model has no main collider gives Undefined.
// CarController::DefineHitZone(pos) is this, through its model (ModelController).

#include "platform/core/Math.h"
#include "vehicle/HitZone.h"

namespace Crashmoor {

class BoxCollider;

class HitZoneDetector {
public:
    static constexpr float VERTICAL_ZONE_CF = 1.5f; // of the half-height: roof and bottom
    static constexpr float END_ZONE_Q = 0.9f;       // of the half-length: nose and tail

    // The zone of point r (relative to the box centre, in the box's frame) of a box with
    // half-extents e and the given fender lengths (metres).
    static HitZone ZoneOfLocalPoint(const Vector3& r, const Vector3& e, float fwdFenderLength, float backFenderLength);
    // The zone of a world point on a car body whose main collider is `body`.
    static HitZone ZoneOfWorldPoint(const BoxCollider& body, float fwdFenderLength, float backFenderLength,
                                    const Vector3& worldPoint);
};

} // namespace Crashmoor
