#pragma once
// Conversions between the game's GLM maths and Bullet's types. Internal to the physics
// layer: game code never sees a Bullet type.
//
// Both use the usual vector and quaternion formulas, so values pass through unchanged; the
// frame stays the game's (x right, y up, z forward).

#include "platform/core/Math.h"

#include <btBulletDynamicsCommon.h>

namespace Crashmoor {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToVector3(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToQuaternion(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Quaternion RotationOf(const btTransform& t) { return glm::normalize(ToQuaternion(t.getRotation())); }
inline Vector3 PositionOf(const btTransform& t) { return ToVector3(t.getOrigin()); }

} // namespace Crashmoor
