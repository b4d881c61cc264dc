#pragma once
// CameraSettings: the follow camera's tuning asset. Only CameraSpeedFovChange is used: the
// field-of-view factor at full nitro (1.5 widens the view by half).

#include "platform/resources/DataAsset.h"

namespace Crashmoor {

class CameraSettings : public DataAsset {
public:
    float CameraSpeedDistancing() const { return _cameraSpeedDistancingValue; }
    float ReturnTime() const { return _returnTime; }
    float CameraShiftValue() const { return _cameraShiftValue; }
    float CameraSpeedFovChange() const { return _cameraSpeedFovChange; }

    static void Describe(Fields<CameraSettings>& f);

private:
    float _cameraSpeedDistancingValue = 10.0f;
    float _returnTime = 1.0f;
    float _cameraShiftValue = 2.0f;
    float _cameraSpeedFovChange = 1.5f;
};

} // namespace Crashmoor
