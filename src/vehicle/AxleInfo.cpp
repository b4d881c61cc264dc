#include "vehicle/AxleInfo.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void AxleInfo::Describe(Fields<AxleInfo>& f) {
    f.Add("leftWheel", &AxleInfo::leftWheel)
        .Add("rightWheel", &AxleInfo::rightWheel)
        .Add("_leftWheelModel", &AxleInfo::_leftWheelModel)
        .Add("_rightWheelModel", &AxleInfo::_rightWheelModel)
        .Add("motor", &AxleInfo::motor)
        .Add("steering", &AxleInfo::steering);
}

} // namespace Crashmoor
