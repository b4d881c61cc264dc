#pragma once
// CarController: the commands a driver gives its car and the state drivers read back.
// The car's own physics (throttle and steering ramps, wheels, hits, kill) arrive with the
// vehicle core; until then this holds the commands as given, so that the drivers and the
// boosters have a car to talk to.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class AcceleratorStatus : uint8_t { Idle = 0, Accelerate = 1, Backway = 2 };

template <>
struct EnumNames<AcceleratorStatus> {
    static constexpr std::pair<AcceleratorStatus, std::string_view> entries[] = {
        {AcceleratorStatus::Idle, "Idle"},
        {AcceleratorStatus::Accelerate, "Accelerate"},
        {AcceleratorStatus::Backway, "Backway"}};
};

class CarController : public Component {
public:
    void ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus nas, float val, bool forced);
    void SetBrakes(bool x);
    void ChangeSteerValue(float x);
    void ChangeSteerValue(std::optional<bool> x);

    Crashmoor::AcceleratorStatus AcceleratorStatus() const { return _acceleratorStatus; }
    bool IsBraking() const { return _isBraking; }
    float SteerTarget() const { return _steerTarget; }
    float Speed() const { return _speed; }
    bool IsGrounded() const { return _grounded; }
    bool IsDead() const { return _isKilled; }
    float NitroCf() const { return 1.0f; }

    void TEST_SetSpeed(float speed) { _speed = speed; }
    void TEST_SetGrounded(bool grounded) { _grounded = grounded; }

    Event<> OnCarKilled;
    Event<Crashmoor::AcceleratorStatus> OnAcceleratorStatusChanged;

private:
    Crashmoor::AcceleratorStatus _acceleratorStatus = Crashmoor::AcceleratorStatus::Idle;
    bool _isBraking = false;
    bool _isKilled = false;
    bool _grounded = true;
    float _steerTarget = 0.0f;
    float _speed = 0.0f;
};

} // namespace Crashmoor
