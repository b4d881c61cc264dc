#include "vehicle/CarHitHooks.h"

namespace Crashmoor {

HitZone CarHitHooks::DefineHitZone(const CarController&, const Vector3&) { return static_cast<HitZone>(0); }
void CarHitHooks::ReportHit(CarController&, const Collision&) {}
void CarHitHooks::AttachToModel(CarController&, GameObject&) {}
bool CarHitHooks::KilledByOpponent(const CarController&) { return false; }

} // namespace Crashmoor
