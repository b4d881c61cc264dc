#pragma once
// ControlLayoutChoice: one of the choices of the fight's control switch (InputSwitch), a
// component of the session template switched on only when the player picked it in the
// settings. When switched on it tells the fight's input module which on-screen layout to
// make: the five buttons or the stick (which holds the gas by itself).
//
// The switch turns it on when the fight's first frame starts, before the input module has
// made its layout (it waits for the player's car first). Later — the layout already made —
// or in a fight whose layout is pinned (the autopilot's and the replays', which press the
// buttons), it changes nothing.

#include "drivers/InputModule.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;

class ControlLayoutChoice : public Component {
public:
    InputModule::ControllerType ControllerType() const { return _controllerType; }

    void OnEnable() override;

    static void Describe(Fields<ControlLayoutChoice>& f);

private:
    InputModule::ControllerType _controllerType = InputModule::ControllerType::Buttons;
    Ref<InputModule> _inputModule;
};

} // namespace Crashmoor
