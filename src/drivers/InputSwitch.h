#pragma once
// InputSwitch: chooses which of up to three control components is switched on, from the
// player's stored choice ("ControlsType") or, when nothing is stored, the authored default.
// ActivateControl(x) switches on only the x-th component (0, 1 or 2) and off the other two;
// any other value touches none. Either way the value is stored as the player's choice.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;

class InputSwitch : public Component {
public:
    void ActivateControl(int x);

    void Start() override;

    static void Describe(Fields<InputSwitch>& f);

private:
    int _defaultControl = 0;
    Ref<Component> _controlScript0;
    Ref<Component> _controlScript1;
    Ref<Component> _controlScript2;
};

} // namespace Crashmoor
