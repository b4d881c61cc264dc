#include "drivers/ButtonZone.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ButtonZone::Describe(Fields<ButtonZone>& f) {
    CM_FIELD(f, _pressedView);
    CM_FIELD(f, _releasedView);
}

} // namespace Crashmoor
