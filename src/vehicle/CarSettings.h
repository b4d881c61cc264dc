#pragma once
// CarSettings: the physical ranges and shop data of one car model, a data asset at
// "Scriptables/CarSettings/" + the CarType name.
//
// Each driving value is a pair: its value at a driver's fraction 0 and at fraction 1 (motor
// torque, acceleration time, steering time and angle, mass, health); the range functions
// interpolate linearly with the fraction clamped to [0, 1]. Brake torque, the reverse share,
// the reference top speed (not a limit), the nitro coefficient and the centre-of-mass
// correction are fixed per model. Units: newton-metres, seconds, degrees, kilograms, health
// points, units per second. A new asset has the values below.

#include "common/CarType.h"
#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"

#include <memory>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class CarSoundPack;
class CarMaterialsPack;

class CarSettings : public DataAsset {
public:
    static constexpr std::string_view FOLDER = "Scriptables/CarSettings/";

    // The asset of a car model, or null when it is missing.
    static std::shared_ptr<CarSettings> LoadCarSettings(CarType carType);

    const Vector3& CenterOfMassCorrection() const { return _centerOfMassCorrection; }
    float BrakeTorque() const { return _brakeTorque; }
    float BackwaySpeedPercent() const { return _backwaySpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    float GetNitroCf() const { return _nitroCf; }
    int UpgradeCost() const { return _upgradeCost; }
    int UpgradeCostAddition() const { return _upgradeCostAddition; }
    const std::string& CarName() const { return _carName; }
    // The engine sounds: the authored pack, or the default one ("Sound/defaultCarSoundPack").
    std::shared_ptr<const Crashmoor::CarSoundPack> CarSoundPack() const;
    // The body materials and damage maps ("Materials/CarPacks/" + car name), or null.
    const std::shared_ptr<Crashmoor::CarMaterialsPack>& CarMaterialsPack() const { return _carMaterialsPack; }

    float MotorTorque(float x) const { return Lerp(_minMotorTorque, _maxMotorTorque, x); }
    float FullAccelerationTime(float x) const { return Lerp(_maxAccelerationTime, _minAccelerationTime, x); }
    float FullSteerTime(float x) const { return Lerp(_maxSteerTime, _minSteerTime, x); }
    float MaxSteerAngle(float x) const { return Lerp(_minSteerAngle, _maxSteerAngle, x); }
    float Mass(float x) const { return Lerp(_minMass, _maxMass, x); }
    float Hp(float x) const { return Lerp(_minHp, _maxHp, x); }
    float GetEngineUpgradeIndex(float x) const { return Lerp(_minEngineUpgradeIndex, _maxEngineUpgradeIndex, x); }
    float GetControlsUpgradeIndex(float x) const { return Lerp(_minControlsUpgradeIndex, _maxControlsUpgradeIndex, x); }
    float GetDurabilityUpgradeIndex(float x) const {
        return Lerp(_minDurabilityUpgradeIndex, _maxDurabilityUpgradeIndex, x);
    }

    static void Describe(Fields<CarSettings>& f);

    std::string _carName = "Undefined car";
    Vector3 _centerOfMassCorrection{0.0f, -2.0f, 0.0f};
    float _maxMotorTorque = 10000.0f;
    float _minMotorTorque = 5000.0f;
    float _maxAccelerationTime = 3.0f;
    float _minAccelerationTime = 0.5f;
    float _maxSteerTime = 1.0f;
    float _minSteerTime = 0.5f;
    float _minSteerAngle = 45.0f;
    float _maxSteerAngle = 60.0f;
    float _maxMass = 300.0f;
    float _minMass = 120.0f;
    float _minHp = 100.0f;
    float _maxHp = 500.0f;
    float _brakeTorque = 10000.0f;
    float _backwaySpeed = 0.5f;
    float _maxSpeed = 30.0f;
    float _nitroCf = 1.0f;
    int _upgradeCost = 100;
    int _upgradeCostAddition = 200;
    float _minEngineUpgradeIndex = 1.0f;
    float _maxEngineUpgradeIndex = 2.0f;
    float _minControlsUpgradeIndex = 1.0f;
    float _maxControlsUpgradeIndex = 2.0f;
    float _minDurabilityUpgradeIndex = 1.0f;
    float _maxDurabilityUpgradeIndex = 2.0f;
    std::shared_ptr<Crashmoor::CarSoundPack> _carSoundPack;
    std::shared_ptr<Crashmoor::CarMaterialsPack> _carMaterialsPack;
};

} // namespace Crashmoor
