/*
 * Binds an axle's wheels, wheel models and two role flags to their authored field names.
 */
#include "vehicle/AxleInfo.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void AxleInfo::Describe(Fields<AxleInfo>& f) {
    CM_FIELD(f, leftWheel);
    CM_FIELD(f, rightWheel);
    CM_FIELD(f, _leftWheelModel);
    CM_FIELD(f, _rightWheelModel);
    CM_FIELD(f, motor);
    CM_FIELD(f, steering);
}

} // namespace Crashmoor
