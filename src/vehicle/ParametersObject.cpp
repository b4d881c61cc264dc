/*
 * Turns a driver's fractions into driving values through the car's settings and keeps the results
 * until the parameters report a change.
 */
#include "vehicle/ParametersObject.h"

namespace Crashmoor {

ParametersObject::ParametersObject(std::shared_ptr<const Crashmoor::CarSettings> carSettings,
                                   CharacterParameters* characterParameters)
    : _parameters(characterParameters), _carSettings(std::move(carSettings)) {
    // Recompute dereferences the settings unchecked, so default ones must be in place before it
    // runs.
    if (!_carSettings) _carSettings = std::make_shared<Crashmoor::CarSettings>();
    Recompute();
    // The callback captures this; the _changes token, a member, ends the subscription together
    // with the object.
    if (characterParameters && characterParameters->CanBeChanged())
        _changes = characterParameters->Subscribe([this] { Recompute(); });
}

void ParametersObject::Recompute() {
    const CharacterParameters* p = _parameters.Get();
    // Without a parameters component every fraction is 0.
    _speedParameter = p ? p->GetSpeedParameter() : 0.0f;
    _controlsParameter = p ? p->GetControlsParameter() : 0.0f;
    _massParameter = p ? p->GetMassParameter() : 0.0f;
    const Crashmoor::CarSettings& s = *_carSettings;
    _motorTorque = s.MotorTorque(_speedParameter);
    _accelerationTime = s.FullAccelerationTime(_speedParameter);
    _steerTime = s.FullSteerTime(_controlsParameter);
    _steerAngle = s.MaxSteerAngle(_controlsParameter);
    _mass = s.Mass(_massParameter);
    _maxHp = s.Hp(_massParameter);
    _brakeTorque = s.BrakeTorque();
}

} // namespace Crashmoor
