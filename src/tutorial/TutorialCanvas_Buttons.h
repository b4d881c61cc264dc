#pragma once
// TutorialCanvas_Buttons: the tutorial variant for the five-button layout. The HUD stays
// visible; a hole mask dims the screen around the button(s) to press, and a press of the
// right button (reported by the controls, ControlsUI::OnButtonPressedEvent) closes the
// window: nitro, gas, brake for reversing, and both steering buttons in either order. The
// hit window closes itself. Without the button layout (the joystick chosen, or no input
// module) no press could close those windows, so their stages pass without pausing.

#include "drivers/ControlButtonID.h"
#include "tutorial/TutorialCanvas.h"

#include <optional>

namespace Crashmoor {

class ControlsUI;
class InputModule;
class RectTransform;

class TutorialCanvas_Buttons : public TutorialCanvas {
public:
    static constexpr const char* NO_INPUT_MODULE = "tutorial cannot find input module";

    void Prepare(TutorialController& tutorial) override;
    GameObject* WindowForStage(TutorialStage stage) const override;
    bool CanCloseWindow(TutorialStage stage, GameObject& window) override;

    bool TryPrepareControls();
    void OnWindowStart(TutorialStage stage);
    void HighlightZone(const Vector3& screenPosition, const Vector2& scale);
    // Reference pixels the spotlight's frame reaches past its hole on each side.
    static constexpr float HOLE_FRAME_MARGIN = 12.0f;
    void StopHighLighting();
    void OnButtonPressed(ControlButtonID controlButton);

    std::optional<bool> IsPrepared() const { return _isPrepared; }
    TutorialStage WaitingStage() const { return _waitingStage; }

    static void Describe(Fields<TutorialCanvas_Buttons>& f);

    // The dimming panel and the hole in it.
    Ref<GameObject> _holemaskPanel;
    Ref<RectTransform> _holemaskHole;
    Ref<GameObject> _gasWindow;

protected:
    void HideAllWindows() override;

private:
    Routine WaitForInput();
    InputModule* Module() const;

    bool _leftSteerPressed = false;
    bool _rightSteerPressed = false;
    std::optional<bool> _isPrepared;
    TutorialStage _waitingStage = TutorialStage::NotStarted;
    Ref<GameObject> _waitingWindow;
    Ref<ControlsUI> _controls;
    Vector2 _holeBaseSize{0.0f};
    bool _holeBaseKnown = false;
    Subscription _startSubscription;
    Subscription _finishSubscription;
    Subscription _buttonSubscription;
};

} // namespace Crashmoor
