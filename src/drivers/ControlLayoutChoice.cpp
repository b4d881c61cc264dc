/*
 * Passes its configured layout type to the input module each time it is enabled, and does nothing
 * without a module.
 */
#include "drivers/ControlLayoutChoice.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ControlLayoutChoice::Describe(Fields<ControlLayoutChoice>& f) {
    CM_FIELD(f, _controllerType);
    CM_FIELD(f, _inputModule);
}

void ControlLayoutChoice::OnEnable() {
    if (InputModule* module = _inputModule.Get()) module->ChooseControllerType(_controllerType);
}

} // namespace Crashmoor
