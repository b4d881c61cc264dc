#pragma once
// JoystickInput: the virtual-stick control layout. The car accelerates by itself; the stick
// steers with its horizontal value, pulling it down past -0.75 brakes (and then reverses,
// through the input module), pushing it up past 0.8 asks for nitro. Both limits are strict:
// exactly -0.75 does not brake and exactly 0.8 asks for no nitro. A stick pushed anywhere
// (further than 0.01 from the centre) and not braking holds the gas.
//
// The stick is the VirtualJoystick among the layout's children; the layout's first child is
// its visible panel. Each frame while active the layout reads the stick and calls the input
// module. Resetting the layout drops the drag in progress: the stick's object is switched off
// and back on at the next frame. When the nitro tank runs dry while the stick is up, nitro
// is not asked for again until the stick has come down to 0.8 or below: otherwise the drip
// of refill would light the nitro for a moment every few frames.

#include "drivers/IInputController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class InputModule;
class VirtualJoystick;

class JoystickInput : public Component, public IInputController {
public:
    static constexpr float BRAKE_VERTICAL = -0.75f; // below: brake
    static constexpr float NITRO_VERTICAL = 0.8f;   // above: nitro
    static constexpr float GAS_DIRECTION = 0.01f;   // stick length above which gas is wanted

    bool IsNitroEnabled() const override;
    bool UseAutoAcceleration() const override { return true; }
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void Prepare(InputModule& module) override;
    void SetActive(bool x) override;
    void ResetInputValues() override;

    Ref<VirtualJoystick> Joystick() const { return _joystick; }

    void Start() override;
    void Update() override;

    static void Describe(Fields<JoystickInput>&) {}

private:
    InputModule* Module() const;

    bool _joystickIsResetting = false;
    bool _isActive = false;
    bool _gasPressed = false;
    bool _brakePressed = false;
    bool _nitroSpent = false; // the tank ran dry while the stick was up
    Ref<Component> _inputModule;
    Ref<VirtualJoystick> _joystick;
    Subscription _nitroDepletedSubscription;
};

} // namespace Crashmoor
