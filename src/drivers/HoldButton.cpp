/*
 * Exposes the inherited _pressedView field, so that content can set it.
 */
#include "drivers/HoldButton.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void HoldButton::Describe(Fields<HoldButton>& f) { CM_FIELD(f, _pressedView); }

} // namespace Crashmoor
