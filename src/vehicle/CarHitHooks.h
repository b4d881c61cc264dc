#pragma once
// Where the damage code meets the car: the hit zone of a point on the body, the hit report of
// a contact (made and raised through OnHitEvent), and the health module a car model gets when
// the car is set up.

#include "platform/core/Math.h"

#include <cstdint>

namespace Crashmoor {

class CarController;
class Collision;
class GameObject;
enum class HitZone : uint8_t;

struct CarHitHooks {
    static HitZone DefineHitZone(const CarController& car, const Vector3& pos);
    static void ReportHit(CarController& car, const Collision& contact);
    static void AttachToModel(CarController& car, GameObject& model);
    // Whether the car's health module names an opponent that dealt its fatal damage.
    static bool KilledByOpponent(const CarController& car);
};

} // namespace Crashmoor
