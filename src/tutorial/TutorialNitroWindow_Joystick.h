#pragma once
// TutorialNitroWindow_Joystick: the nitro lesson of the joystick variant — hold the practice
// stick straight up (vertical above 0.9, horizontal within 0.2); at the end the player's car
// burns nitro for `_nitroTime` seconds.

#include "tutorial/TutorialHoldWindow.h"

namespace Crashmoor {

class TutorialNitroWindow_Joystick : public TutorialHoldWindow {
public:
    static void Describe(Fields<TutorialNitroWindow_Joystick>& f);

    float _nitroTime = 3.0f; // seconds

protected:
    bool IsHeld(float horizontal, float vertical) const override;
    void Finish() override;
};

} // namespace Crashmoor
