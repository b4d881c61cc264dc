#pragma once
// ParametersObject: a car's driving values — its CarSettings ranges read at its driver's
// fractions, with the driving values scaled by the car's remaining health.
//
// Built by the car controller from the driver's parameters component; when that component
// can change, a change recomputes the values at once. The health scale is 0.5 x share + 0.5:
// at zero health motor torque, acceleration time, steering time and steering angle are half
// the interpolated ones; mass, maximum health and brake torque never change with health.
// The car physics reads nothing else.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CharacterParameters.h"

#include <memory>

namespace Crashmoor {

class ParametersObject {
public:
    ParametersObject(std::shared_ptr<const Crashmoor::CarSettings> carSettings, CharacterParameters* characterParameters);
    ParametersObject(const ParametersObject&) = delete;
    ParametersObject& operator=(const ParametersObject&) = delete;

    float MotorTorque() const { return _motorTorque * _hpParameter; }
    float AccelerationTime() const { return _accelerationTime * _hpParameter; }
    float SteerTime() const { return _steerTime * _hpParameter; }
    float SteerAngle() const { return _steerAngle * _hpParameter; }
    float BrakeTorque() const { return _brakeTorque; }
    float Mass() const { return _mass; }
    float MaxHp() const { return _maxHp; }

    float SpeedParameter() const { return _speedParameter; }
    float ControlsParameter() const { return _controlsParameter; }
    float MassParameter() const { return _massParameter; }
    // `x` is the car's remaining health share (it may be negative on an overshooting hit).
    void SetHpParameter(float x) { _hpParameter = 0.5f * x + 0.5f; }
    float HpParameter() const { return _hpParameter; }

    Ref<CharacterParameters> Parameters() const { return _parameters; }

private:
    void Recompute();

    float _motorTorque = 0.0f;
    float _accelerationTime = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerTime = 0.0f;
    float _steerAngle = 0.0f;
    float _mass = 0.0f;
    float _maxHp = 0.0f;
    float _speedParameter = 0.0f;
    float _controlsParameter = 0.0f;
    float _massParameter = 0.0f;
    float _hpParameter = 1.0f;
    Ref<CharacterParameters> _parameters;
    std::shared_ptr<const Crashmoor::CarSettings> _carSettings;
    Subscription _changes;
};

} // namespace Crashmoor
