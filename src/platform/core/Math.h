#pragma once
// The game's maths: GLM vectors and quaternions in a left-handed frame (x right, y up, z forward).
//
// Rotations use the usual quaternion formulas, so +90 degrees about up turns forward (0, 0, 1)
// into right (1, 0, 0). Euler angles are degrees, applied about z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Crashmoor {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
// A colour: r, g, b, a in [0, 1].
using Color = glm::vec4;

namespace Vec3 {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
} // namespace Vec3

inline const Quaternion QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

// Rotation by Euler angles in degrees: about z first, then x, then y.
inline Quaternion EulerToQuat(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * DEG_TO_RAD, Vec3::Right);
    const Quaternion qy = glm::angleAxis(degrees.y * DEG_TO_RAD, Vec3::Up);
    const Quaternion qz = glm::angleAxis(degrees.z * DEG_TO_RAD, Vec3::Forward);
    return qy * qx * qz;
}

// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerToQuat.
Vector3 QuatToEuler(const Quaternion& q);

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * DEG_TO_RAD, glm::normalize(axis));
}

// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);

// Angle in degrees between two rotations.
float QuatAngle(const Quaternion& a, const Quaternion& b);

// Unsigned angle in degrees between two vectors (0 when either is zero).
float VectorAngle(const Vector3& from, const Vector3& to);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline Vector3 LerpVec(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float len2 = glm::dot(v, v);
    if (len2 > maxLength * maxLength && len2 > 0.0f) return v * (maxLength / std::sqrt(len2));
    return v;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    return v - normal * (glm::dot(v, normal) / n2);
}
inline Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3::Zero;
}

} // namespace Crashmoor
