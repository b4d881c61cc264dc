#pragma once
// CharacterSettings: a computer driver's three driving fractions, authored with the driver
// (PersonSettings). Each is in [0, 1]: 0 drives the car model at the weak end of its ranges,
// 1 at the strong end (speed: motor torque and acceleration; controls: steering time and
// angle; mass: body mass and health). Values outside [0, 1] act as the nearest end.

namespace Crashmoor {

template <class T>
class Fields;

struct CharacterSettings {
    float _speedParameter = 0.0f;
    float _controlsParameter = 0.0f;
    float _massParameter = 0.0f;

    float SpeedParameter() const { return _speedParameter; }
    float ControlsParameter() const { return _controlsParameter; }
    float MassParameter() const { return _massParameter; }

    static void Describe(Fields<CharacterSettings>& f);
};

} // namespace Crashmoor
