#include "vehicle/CarSettings.h"

#include "platform/core/EnumNames.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

std::shared_ptr<CarSettings> CarSettings::LoadCarSettings(CarType carType) {
    return Resources::Load<CarSettings>(std::string(FOLDER) + std::string(EnumName(carType)));
}

void CarSettings::Describe(Fields<CarSettings>& f) {
    CM_FIELD(f, _carName);
    CM_FIELD(f, _centerOfMassCorrection);
    CM_FIELD(f, _maxMotorTorque);
    CM_FIELD(f, _minMotorTorque);
    CM_FIELD(f, _maxAccelerationTime);
    CM_FIELD(f, _minAccelerationTime);
    CM_FIELD(f, _maxSteerTime);
    CM_FIELD(f, _minSteerTime);
    CM_FIELD(f, _minSteerAngle);
    CM_FIELD(f, _maxSteerAngle);
    CM_FIELD(f, _maxMass);
    CM_FIELD(f, _minMass);
    CM_FIELD(f, _minHp);
    CM_FIELD(f, _maxHp);
    CM_FIELD(f, _brakeTorque);
    CM_FIELD(f, _backwaySpeed);
    CM_FIELD(f, _maxSpeed);
    CM_FIELD(f, _nitroCf);
    CM_FIELD(f, _upgradeCost);
    CM_FIELD(f, _upgradeCostAddition);
    CM_FIELD(f, _minEngineUpgradeIndex);
    CM_FIELD(f, _maxEngineUpgradeIndex);
    CM_FIELD(f, _minControlsUpgradeIndex);
    CM_FIELD(f, _maxControlsUpgradeIndex);
    CM_FIELD(f, _minDurabilityUpgradeIndex);
    CM_FIELD(f, _maxDurabilityUpgradeIndex);
}

} // namespace Crashmoor
