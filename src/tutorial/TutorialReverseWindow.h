#pragma once
// TutorialReverseWindow: the reversing lesson of the joystick variant — hold the practice
// stick down (vertical below -0.9); at the end the player's car drives backwards for
// `_backwayTime` seconds.

#include "tutorial/TutorialHoldWindow.h"

namespace Crashmoor {

class TutorialReverseWindow : public TutorialHoldWindow {
public:
    static void Describe(Fields<TutorialReverseWindow>& f);

    float _backwayTime = 3.0f; // seconds

protected:
    bool IsHeld(float horizontal, float vertical) const override;
    void Finish() override;
};

} // namespace Crashmoor
