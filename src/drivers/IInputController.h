#pragma once
// IInputController: one on-screen control layout (the joystick or the five buttons), as the
// input module sees it. The layout reads the player's fingers and calls the module's
// PressGas / ReleaseGas / PressBrake / ReleaseBrake / SetSteer; the module decides what the
// car is told. A layout is hidden until the module switches it on (SetActive), which it does
// only while the player's car is alive and a fight runs.

namespace Crashmoor {

class InputModule;
class Transform;

class IInputController {
public:
    virtual ~IInputController() = default;
    // The layout currently asks for nitro.
    virtual bool IsNitroEnabled() const = 0;
    // With nothing pressed the car accelerates by itself.
    virtual bool UseAutoAcceleration() const = 0;
    // The layout's root in the UI.
    virtual Transform& GetTransform() const = 0;
    // Binds the layout to the module (and hides it).
    virtual void Prepare(InputModule& module) = 0;
    // Shows or hides the layout and switches its reading on or off.
    virtual void SetActive(bool x) = 0;
    // Forgets every held control (sends nothing).
    virtual void ResetInputValues() = 0;
};

} // namespace Crashmoor
