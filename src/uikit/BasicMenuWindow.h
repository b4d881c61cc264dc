#pragma once
// BasicMenuWindow: the base of every window of the menu scene (main menu, hangar, leagues).
// The window manager opens one window at a time: Activate shows the window's own scene
// object, Deactivate hides it. Windows that fill themselves when opened override both and
// call the base to show or hide.

#include "platform/core/Component.h"

namespace Crashmoor {

class BasicMenuWindow : public Component {
public:
    virtual void Activate();
    virtual void Deactivate();
};

} // namespace Crashmoor
