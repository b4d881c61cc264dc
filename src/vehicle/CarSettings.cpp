/*
 * Finds a car model's settings asset by the model's enum name, describes its authored fields with
 * limits on times, masses, health and top speed, and falls back to a default sound pack.
 */
#include "vehicle/CarSettings.h"

#include "audio/CarSoundPack.h"
#include "paint/CarMaterialsPack.h"
#include "platform/core/EnumNames.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

std::shared_ptr<CarSettings> CarSettings::LoadCarSettings(CarType carType) {
    return Resources::Load<CarSettings>(std::string(FOLDER) + std::string(EnumName(carType)));
}

namespace {
// What a car model may be authored with: the car divides by its times,
// and the physics needs a mass; far outside any real car either way.
constexpr double MIN_TIME = 0.01, MAX_TIME = 60;   // s
constexpr double MIN_MASS = 1, MAX_MASS = 100'000; // kg
constexpr double MAX_HP = 1'000'000;
constexpr double MAX_SPEED = 1000;                   // m/s
} // namespace

void CarSettings::Describe(Fields<CarSettings>& f) {
    CM_FIELD(f, _carName);
    CM_FIELD(f, _centerOfMassCorrection);
    CM_FIELD(f, _maxMotorTorque);
    CM_FIELD(f, _minMotorTorque);
    // The max time belongs to a driver's fraction 0 and the min time to fraction 1, so a stronger
    // driver gets the shorter one: with 3.0 and 0.5, fraction 0.5 gives 1.75 s. With both ends
    // inside the limits, no interpolated time can be zero.
    CM_FIELD(f, _maxAccelerationTime).Range(MIN_TIME, MAX_TIME);
    CM_FIELD(f, _minAccelerationTime).Range(MIN_TIME, MAX_TIME);
    CM_FIELD(f, _maxSteerTime).Range(MIN_TIME, MAX_TIME);
    CM_FIELD(f, _minSteerTime).Range(MIN_TIME, MAX_TIME);
    CM_FIELD(f, _minSteerAngle);
    CM_FIELD(f, _maxSteerAngle);
    CM_FIELD(f, _maxMass).Range(MIN_MASS, MAX_MASS);
    CM_FIELD(f, _minMass).Range(MIN_MASS, MAX_MASS);
    // Both ends start at 1, so health interpolated between them stays above zero.
    CM_FIELD(f, _minHp).Range(1, MAX_HP);
    CM_FIELD(f, _maxHp).Range(1, MAX_HP);
    CM_FIELD(f, _brakeTorque);
    CM_FIELD(f, _backwaySpeed);
    CM_FIELD(f, _maxSpeed).Range(0, MAX_SPEED); // 0: no top speed
    CM_FIELD(f, _nitroCf);
    CM_FIELD(f, _upgradeCost);
    CM_FIELD(f, _upgradeCostAddition);
    CM_FIELD(f, _minEngineUpgradeIndex);
    CM_FIELD(f, _maxEngineUpgradeIndex);
    CM_FIELD(f, _minControlsUpgradeIndex);
    CM_FIELD(f, _maxControlsUpgradeIndex);
    CM_FIELD(f, _minDurabilityUpgradeIndex);
    CM_FIELD(f, _maxDurabilityUpgradeIndex);
    CM_FIELD(f, _carSoundPack);
    CM_FIELD(f, _carMaterialsPack);
}

// The fallback is chosen on each call; the field itself stays null.
std::shared_ptr<const CarSoundPack> CarSettings::CarSoundPack() const {
    if (_carSoundPack) return _carSoundPack;
    return Crashmoor::CarSoundPack::Default();
}

} // namespace Crashmoor
