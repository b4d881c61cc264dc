#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

void CarController::ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus nas, float, bool) {
    if (_isKilled) return;
    _acceleratorStatus = nas;
    OnAcceleratorStatusChanged.Invoke(nas);
}

void CarController::SetBrakes(bool x) {
    if (_isKilled || x == _isBraking) return;
    _isBraking = x;
}

void CarController::ChangeSteerValue(float x) {
    if (_isKilled) return;
    _steerTarget = std::clamp(x, -1.0f, 1.0f);
}

void CarController::ChangeSteerValue(std::optional<bool> x) {
    if (_isKilled) return;
    _steerTarget = x ? (*x ? 1.0f : -1.0f) : 0.0f;
}

} // namespace Crashmoor
