#pragma once
// DesktopControls: the keyboard and a gamepad driving the player's car through the same
// on-screen buttons a finger presses, so every rule of the button layout (nitro holds the
// gas, the last steering side wins, a held brake reverses) applies to them unchanged.
//
// Each frame it reads what is held and presses or lifts the layout's zones with its own
// pointer ids (one per button, never a finger's or the mouse's):
//   gas    right trigger, left stick up, W or Up arrow ("Vertical" above AXIS_PRESS);
//   brake  left trigger, left stick down, S or Down arrow, Space;
//   left / right  left stick or A/D, arrows ("Horizontal" beyond AXIS_PRESS);
//   nitro  the south face button (A on most pads), the right shoulder, Left Shift.
// Triggers count once pulled past AXIS_PRESS. It works only while the fight's input module
// is active with the five-button layout; with the virtual-stick layout it does nothing.
// Lifting: when a control is let go, when it is disabled or destroyed, and whenever the
// layout goes quiet (death, end of the fight), nothing it pressed stays down.
// A component of the session template, beside the input module.

#include "drivers/ControlsUI.h"
#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class DesktopControls : public Component {
public:
    static constexpr int POINTER_BASE = -300;  // its pointer ids: POINTER_BASE - the button's id
    static constexpr float AXIS_PRESS = 0.35f; // stick push or trigger pull that counts as held

    using Held = HeldButtons;
    // What the keyboard and the pads hold this frame.
    static Held Read();

    void Update() override;
    void OnDisable() override;

    static void Describe(Fields<DesktopControls>&) {}

};

} // namespace Crashmoor
