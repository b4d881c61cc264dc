#include "vehicle/CarSettings.h"

#include "platform/core/EnumNames.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

std::shared_ptr<CarSettings> CarSettings::LoadCarSettings(CarType carType) {
    return Resources::Load<CarSettings>(std::string(FOLDER) + std::string(EnumName(carType)));
}

void CarSettings::Describe(Fields<CarSettings>& f) {
    f.Add("_carName", &CarSettings::_carName)
        .Add("_centerOfMassCorrection", &CarSettings::_centerOfMassCorrection)
        .Add("_maxMotorTorque", &CarSettings::_maxMotorTorque)
        .Add("_minMotorTorque", &CarSettings::_minMotorTorque)
        .Add("_maxAccelerationTime", &CarSettings::_maxAccelerationTime)
        .Add("_minAccelerationTime", &CarSettings::_minAccelerationTime)
        .Add("_maxSteerTime", &CarSettings::_maxSteerTime)
        .Add("_minSteerTime", &CarSettings::_minSteerTime)
        .Add("_minSteerAngle", &CarSettings::_minSteerAngle)
        .Add("_maxSteerAngle", &CarSettings::_maxSteerAngle)
        .Add("_maxMass", &CarSettings::_maxMass)
        .Add("_minMass", &CarSettings::_minMass)
        .Add("_minHp", &CarSettings::_minHp)
        .Add("_maxHp", &CarSettings::_maxHp)
        .Add("_brakeTorque", &CarSettings::_brakeTorque)
        .Add("_backwaySpeed", &CarSettings::_backwaySpeed)
        .Add("_maxSpeed", &CarSettings::_maxSpeed)
        .Add("_nitroCf", &CarSettings::_nitroCf)
        .Add("_upgradeCost", &CarSettings::_upgradeCost)
        .Add("_upgradeCostAddition", &CarSettings::_upgradeCostAddition)
        .Add("_minEngineUpgradeIndex", &CarSettings::_minEngineUpgradeIndex)
        .Add("_maxEngineUpgradeIndex", &CarSettings::_maxEngineUpgradeIndex)
        .Add("_minControlsUpgradeIndex", &CarSettings::_minControlsUpgradeIndex)
        .Add("_maxControlsUpgradeIndex", &CarSettings::_maxControlsUpgradeIndex)
        .Add("_minDurabilityUpgradeIndex", &CarSettings::_minDurabilityUpgradeIndex)
        .Add("_maxDurabilityUpgradeIndex", &CarSettings::_maxDurabilityUpgradeIndex);
}

} // namespace Crashmoor
