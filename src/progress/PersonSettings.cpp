/*
 * Names the driver's fields one by one to the asset system's field visitor.
 */
#include "progress/PersonSettings.h"

namespace Crashmoor {

void PersonSettings::Describe(Fields<PersonSettings>& f) {
    CM_FIELD(f, _name);
    CM_FIELD(f, _country);
    CM_FIELD(f, _carType);
    CM_FIELD(f, _characterSettings);
    CM_FIELD(f, _carVisualSettings);
}

} // namespace Crashmoor
