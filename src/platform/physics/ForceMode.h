#pragma once
// ForceMode: how Rigidbody::AddForce and its relatives turn a vector into motion.
//
//   Force          newtons, spread over the next physics step: dv = F * dt / m;
//   Acceleration   metres per second squared over the next step, whatever the mass: dv = a * dt;
//   Impulse        newton-seconds, at once: dv = I / m;
//   VelocityChange metres per second, at once, whatever the mass: dv = v.
// For torques the mass is the inertia tensor.

#include "platform/core/EnumNames.h"

#include <cstdint>

namespace Crashmoor {

enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

template <>
struct EnumNames<ForceMode> {
    static constexpr std::pair<ForceMode, std::string_view> entries[] = {{ForceMode::Force, "Force"},
                                                                         {ForceMode::Acceleration, "Acceleration"},
                                                                         {ForceMode::Impulse, "Impulse"},
                                                                         {ForceMode::VelocityChange, "VelocityChange"}};
};

} // namespace Crashmoor
