#include "drivers/InputSwitch.h"

#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"

namespace Crashmoor {

void InputSwitch::Describe(Fields<InputSwitch>& f) {
    f.Add("_defaultControl", &InputSwitch::_defaultControl)
        .Add("_controlScript0", &InputSwitch::_controlScript0)
        .Add("_controlScript1", &InputSwitch::_controlScript1)
        .Add("_controlScript2", &InputSwitch::_controlScript2);
}

void InputSwitch::Start() { ActivateControl(Saves::LoadControlsType(_defaultControl)); }

void InputSwitch::ActivateControl(int x) {
    if (x >= 0 && x <= 2) {
        const Ref<Component>* scripts[] = {&_controlScript0, &_controlScript1, &_controlScript2};
        for (int i = 0; i < 3; ++i)
            if (Component* c = scripts[i]->Get()) c->SetEnabled(i == x);
    }
    Saves::SaveControlsType(x);
}

} // namespace Crashmoor
