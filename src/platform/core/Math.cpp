#include "platform/core/Math.h"

namespace Crashmoor {

Vector3 QuatToEuler(const Quaternion& qIn) {
    // q = qy * qx * qz; the matrix is R = Ry Rx Rz, from which:
    //   R[2][1] (row 1, column 2 in GLM's column-major terms) = -sin(x)
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // GLM: m[col][row]. Row 1 of column 2 is the y-component of the rotated forward axis.
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: x = +-90; fold z into y.
        x = std::copysign(90.0f * DEG_TO_RAD, sinX);
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    } else {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    auto wrap = [](float radians) {
        float d = std::fmod(radians * RAD_TO_DEG, 360.0f);
        if (d < 0.0f) d += 360.0f;
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 forward = SafeNormalize(forwardIn);
    if (forward == Vec3::Zero) return QuatIdentity;
    Vector3 right = glm::cross(upIn, forward);
    if (glm::dot(right, right) < 1e-10f) {
        // Forward is parallel to up: pick any perpendicular right.
        right = glm::cross(std::fabs(forward.y) < 0.9f ? Vec3::Up : Vec3::Right, forward);
    }
    right = glm::normalize(right);
    const Vector3 up = glm::cross(forward, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = up;
    m[2] = forward;
    return glm::normalize(glm::quat_cast(m));
}

float QuatAngle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RAD_TO_DEG;
}

float VectorAngle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * RAD_TO_DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = VectorAngle(from, to);
    const float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -angle : angle;
}

} // namespace Crashmoor
