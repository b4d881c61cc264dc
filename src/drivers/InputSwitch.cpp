/*
 * Enables one of three authored control components to match the player's stored choice, and stores
 * the choice again on each activation.
 */
#include "drivers/InputSwitch.h"

#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"

namespace Crashmoor {

void InputSwitch::Describe(Fields<InputSwitch>& f) {
    CM_FIELD(f, _defaultControl);
    CM_FIELD(f, _controlScript0);
    CM_FIELD(f, _controlScript1);
    CM_FIELD(f, _controlScript2);
}

// Going through ActivateControl also saves the value, so an authored default becomes the stored
// choice at the first start.
void InputSwitch::Start() { ActivateControl(Saves::LoadControlsType(_defaultControl)); }

void InputSwitch::ActivateControl(int x) {
    if (x >= 0 && x <= 2) {
        const Ref<Component>* scripts[] = {&_controlScript0, &_controlScript1, &_controlScript2};
        // With x = 1 the middle component goes on and the outer two off; an empty slot is skipped.
        for (int i = 0; i < 3; ++i)
            if (Component* c = scripts[i]->Get()) c->SetEnabled(i == x);
    }
    Saves::SaveControlsType(x);
}

} // namespace Crashmoor
