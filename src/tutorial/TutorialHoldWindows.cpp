/*
 * Defines the two concrete hold windows. TutorialHoldWindow's coroutine calls their IsHeld at each
 * sample and their Finish once at the end, where they act on the current player's car.
 */
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/VirtualJoystick.h"
#include "tutorial/TutorialNitroWindow_Joystick.h"
#include "tutorial/TutorialReverseWindow.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

#include <cmath>

namespace Crashmoor {

// The template's body is visible only in this source file, so a derived window whose Describe
// lives elsewhere could not use it without moving it to a header.
template <class T>
void TutorialHoldWindow::DescribeHold(Fields<T>& f) {
    f.Add("_stepDelay", &T::_stepDelay);
    f.Add("_inactiveColor", &T::_inactiveColor);
    f.Add("_activeColor", &T::_activeColor);
    f.Add("_joystick", &T::_joystick);
    f.Add("_images", &T::_images);
}

void TutorialNitroWindow_Joystick::Describe(Fields<TutorialNitroWindow_Joystick>& f) {
    DescribeHold(f);
    CM_FIELD(f, _nitroTime);
}

bool TutorialNitroWindow_Joystick::IsHeld(float horizontal, float vertical) const {
    // Both limits are strict: (0.1, 0.95) counts as held, (0.3, 0.95) does not.
    return vertical > 0.9f && std::fabs(horizontal) < 0.2f;
}

void TutorialNitroWindow_Joystick::Finish() {
    // Without a player or a booster nothing is activated, and the window still closes.
    if (Ref<PlayerController> player = PlayerController::Current())
        if (auto* booster = player->GetGameObject().GetComponent<NitroBooster>()) booster->Activate(_nitroTime);
}

void TutorialReverseWindow::Describe(Fields<TutorialReverseWindow>& f) {
    DescribeHold(f);
    CM_FIELD(f, _backwayTime);
}

// Sideways tilt is ignored here, unlike in the nitro lesson.
bool TutorialReverseWindow::IsHeld(float, float vertical) const { return vertical < -0.9f; }

void TutorialReverseWindow::Finish() {
    if (Ref<PlayerController> player = PlayerController::Current())
        if (Ref<CarController> car = player->CarController())
            car->TemporaryAccelerationChange(AcceleratorStatus::Backway, _backwayTime);
}

} // namespace Crashmoor
