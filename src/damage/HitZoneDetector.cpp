/*
 * Classifies a hit by moving the world point into the body box's frame, then testing it against
 * limits in a fixed order where the first match wins.
 */
#include "damage/HitZoneDetector.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace Crashmoor {

HitZone HitZoneDetector::ZoneOfLocalPoint(const Vector3& r, const Vector3& e, float fwdFenderLength,
                                          float backFenderLength) {
    // Height is tested first, so a point far enough above the nose is Roof, not Front.
    if (r.y <= -VERTICAL_ZONE_CF * e.y) return HitZone::Bottom;
    if (r.y >= VERTICAL_ZONE_CF * e.y) return HitZone::Roof;
    const float q = e.z > 0.0f ? r.z / e.z : 0.0f;
    if (q >= END_ZONE_Q) return HitZone::Front;
    if (q <= -END_ZONE_Q) return HitZone::Back;
    // With e.z = 2 and a front fender of 1, Fender runs from z = 1 up to 1.8, where Front begins.
    if (r.z >= e.z - fwdFenderLength) return HitZone::Fender;
    if (r.z <= backFenderLength - e.z) return HitZone::Fender;
    return HitZone::Center;
}

HitZone HitZoneDetector::ZoneOfWorldPoint(const BoxCollider& body, float fwdFenderLength, float backFenderLength,
                                          const Vector3& worldPoint) {
    const Transform& t = body.GetTransform();
    const Vector3 centre = t.TransformPoint(body.Center());
    const Vector3 e = glm::abs(body.Size() * t.LossyScale()) * 0.5f;
    // Only the rotation is undone, so r stays in world lengths, like e.
    const Vector3 r = glm::inverse(t.Rotation()) * (worldPoint - centre);
    return ZoneOfLocalPoint(r, e, fwdFenderLength, backFenderLength);
}

} // namespace Crashmoor
