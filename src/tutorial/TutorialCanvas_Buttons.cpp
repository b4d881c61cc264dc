/*
 * Teaches the lessons that end with a press of an on-screen button. Prepare subscribes to the base
 * canvas's start and finish events and waits, if needed, for the input controller to be set. The
 * start event then records the awaited stage and window and places the spotlight, and
 * OnButtonPressed hides that window once the right button has been pressed. Hiding it ends the
 * wait in the base class, whose finish event switches the spotlight off.
 */
#include "tutorial/TutorialCanvas_Buttons.h"

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "hud/ActivateAlphaEffect.h"
#include "hud/HudLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "session/GameManager.h"
#include "tutorial/SpotFit.h"
#include "tutorial/TutorialController.h"

namespace Crashmoor {

void TutorialCanvas_Buttons::Describe(Fields<TutorialCanvas_Buttons>& f) {
    DescribeCanvas(f);
    CM_FIELD(f, _holemaskPanel);
    CM_FIELD(f, _holemaskHole);
    CM_FIELD(f, _gasWindow);
}

void TutorialCanvas_Buttons::HideAllWindows() {
    TutorialCanvas::HideAllWindows();
    if (_gasWindow) _gasWindow->SetActive(false);
    StopHighLighting();
}

// Looked up afresh on each call instead of being kept, so callers must handle null when there is
// no manager or no module yet.
InputModule* TutorialCanvas_Buttons::Module() const {
    Ref<GameManager> manager = GameManager::Current();
    return manager ? manager->GetPlayerInputModule<InputModule>().Get() : nullptr;
}

void TutorialCanvas_Buttons::Prepare(TutorialController& tutorial) {
    // _isPrepared has three states: empty before preparation or when no input module was found,
    // false while waiting or when the layout has no buttons, and true when the buttons are ready.
    // Once it holds a value, a repeated Prepare does nothing; after a missing module it can be
    // tried again.
    if (_isPrepared.has_value()) return;
    TutorialCanvas::Prepare(tutorial);
    _finishSubscription = OnWindowHandlingFinishedEvent.Subscribe([this] { StopHighLighting(); });
    _startSubscription = OnWindowHandlingStartEvent.Subscribe([this](TutorialStage s) { OnWindowStart(s); });
    InputModule* module = Module();
    if (!module) {
        Log::Error(NO_INPUT_MODULE);
        return;
    }
    if (module->InputControllerSet()) {
        TryPrepareControls();
    } else {
        // Stored before the routine starts, so it cannot overwrite the result that
        // TryPrepareControls leaves.
        _isPrepared = false;
        StartRoutine(WaitForInput(), "tutorial waits for the controls");
    }
}

// Waits until an input module exists and has its controller, then prepares the buttons. The module
// is fetched at each check, so one that is replaced during the wait is still noticed.
Routine TutorialCanvas_Buttons::WaitForInput() {
    auto set = [this] {
        InputModule* module = Module();
        return module && module->InputControllerSet();
    };
    co_await WaitUntil(std::move(set));
    TryPrepareControls();
}

bool TutorialCanvas_Buttons::TryPrepareControls() {
    // The HUD's controls show fully at once: a lesson must not point at a button still fading in.
    if (auto* fade = GetWorld().FindObjectOfType<ActivateAlphaEffect>()) {
        fade->SetEnabled(false);
        if (auto* group = fade->GetGameObject().GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    }
    // The buttons of the layout in use: with the joystick chosen there are none to press.
    InputModule* module = Module();
    // Any controller other than ControlsUI gives null here. _isPrepared then becomes false, and
    // the lessons that need a button are passed over instead of pausing the game.
    auto* controls = module ? dynamic_cast<ControlsUI*>(module->InputController()) : nullptr;
    _controls = controls;
    _isPrepared = controls != nullptr;
    if (controls)
        _buttonSubscription = controls->OnButtonPressedEvent.Subscribe([this](ControlButtonID id) { OnButtonPressed(id); });
    return *_isPrepared;
}

GameObject* TutorialCanvas_Buttons::WindowForStage(TutorialStage stage) const {
    if (stage == TutorialStage::GasAdvice) return _gasWindow.Get();
    return TutorialCanvas::WindowForStage(stage);
}

// The hit lesson closes through its own window, so the base check is enough. The others need the
// button layout: if an earlier attempt left false, it is tried again here, because the controller
// may have been set since. An empty state is not retried and gives false.
bool TutorialCanvas_Buttons::CanCloseWindow(TutorialStage stage, GameObject& window) {
    if (stage == TutorialStage::HitAdvice) return TutorialCanvas::CanCloseWindow(stage, window);
    if (!_isPrepared.value_or(false) && _isPrepared.has_value()) {
        InputModule* module = Module();
        if (module && module->InputControllerSet()) TryPrepareControls();
    }
    return _isPrepared.value_or(false);
}

void TutorialCanvas_Buttons::OnWindowStart(TutorialStage stage) {
    if (!_isPrepared.value_or(false) || !_controls) return;
    ControlsUI& c = *_controls;
    switch (stage) {
    case TutorialStage::NitroAdvice:
        // Set before HighlightZone, which reads the waiting window to keep the spotlight off that
        // lesson's card. The other cases follow the same order.
        _waitingWindow = _nitroWindow;
        HighlightZone(c.GetButtonPosition(ControlButtonID::Nitro), Vector2(1.0f));
        break;
    case TutorialStage::GasAdvice:
        _waitingWindow = _gasWindow;
        HighlightZone(c.GetButtonPosition(ControlButtonID::Gas), Vector2(1.0f));
        break;
    case TutorialStage::SteeringAdvice:
        // Presses left over from an earlier showing must not count towards this one.
        _leftSteerPressed = false;
        _rightSteerPressed = false;
        _waitingWindow = _steeringWindow;
        // The two buttons side by side: a spotlight twice as wide as one button's.
        HighlightZone((c.GetButtonPosition(ControlButtonID::LeftSteer) + c.GetButtonPosition(ControlButtonID::RightSteer)) *
                          0.5f,
                      Vector2(2.0f, 1.0f));
        break;
    case TutorialStage::ReverseAdvice:
        _waitingWindow = _reverseWindow;
        HighlightZone(c.GetButtonPosition(ControlButtonID::Brake), Vector2(1.0f));
        break;
    default: break;
    }
    // For the hit stage no spotlight is placed, and storing it here makes OnButtonPressed ignore
    // the buttons.
    _waitingStage = stage;
}

// Moves the hole to a screen position and sizes it as a multiple of its authored size. The fitting
// is done in screen pixels, while the hole's own position and size are in canvas units, so values
// are multiplied by the canvas scale on the way in and divided by it on the way out.
void TutorialCanvas_Buttons::HighlightZone(const Vector3& screenPosition, const Vector2& scale) {
    if (RectTransform* hole = _holemaskHole.Get()) {
        const Canvas* canvas = hole->GetGameObject().GetComponentInParent<Canvas>();
        const float canvasScale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        // The authored size is remembered once because sizeDelta is overwritten below. Otherwise a
        // hole of width 100, doubled to 200 for steering, would make 200 the starting size for the
        // next lesson.
        if (!_holeBaseKnown) {
            _holeBaseSize = hole->sizeDelta;
            _holeBaseKnown = true;
        }
        // The spotlight as seen, its gold frame included, is kept whole in the safe area and
        // off the lesson's card.
        const Vector2 seenHalf = (_holeBaseSize * scale * 0.5f + Vector2(HOLE_FRAME_MARGIN)) * canvasScale;
        const Vector2 center(screenPosition.x, screenPosition.y);
        const UiRect spot{center - seenHalf, center + seenHalf};
        // Without a waiting window there is no card to avoid, so the whole safe area is the room.
        const UiRect room = _waitingWindow ? SpotFit::RoomBeside(*_waitingWindow, spot) : HudLayout::SafeArea(*hole);
        const UiRect seen = SpotFit::Fit(spot, room);
        // With both anchors in the same corner, the position is measured from that corner and
        // sizeDelta is the full size, whatever anchoring was authored.
        hole->anchorMin = Vector2(0.0f);
        hole->anchorMax = Vector2(0.0f);
        hole->anchoredPosition = seen.Center() / canvasScale;
        // Reverses the sum above: a hole 200 wide with margin m at scale 2 is seen as (200 + 2m) *
        // 2 pixels, and dividing by 2 and taking off 2m gives 200 again. The max stops a strongly
        // shrunk spot from ending with a negative size.
        hole->sizeDelta = glm::max(Vector2(0.0f), seen.Size() / canvasScale - Vector2(2.0f * HOLE_FRAME_MARGIN));
    }
    if (_holemaskPanel) _holemaskPanel->SetActive(true);
}

void TutorialCanvas_Buttons::StopHighLighting() {
    if (_holemaskPanel) _holemaskPanel->SetActive(false);
}

// Compares a press with the lesson being waited for; other buttons are ignored. Steering gathers
// its two presses across calls in either order: left, nitro, right closes the window on the third
// press, since nitro changes neither flag.
void TutorialCanvas_Buttons::OnButtonPressed(ControlButtonID controlButton) {
    bool done = false;
    switch (_waitingStage) {
    case TutorialStage::NitroAdvice: done = controlButton == ControlButtonID::Nitro; break;
    case TutorialStage::GasAdvice: done = controlButton == ControlButtonID::Gas; break;
    case TutorialStage::SteeringAdvice:
        if (controlButton == ControlButtonID::RightSteer) _rightSteerPressed = true;
        if (controlButton == ControlButtonID::LeftSteer) _leftSteerPressed = true;
        done = _rightSteerPressed && _leftSteerPressed;
        break;
    case TutorialStage::ReverseAdvice: done = controlButton == ControlButtonID::Brake; break;
    default: break;
    }
    if (!done) return;
    // Cleared before the window is hidden, so further presses fall through to the default case
    // until another lesson starts.
    _waitingStage = TutorialStage::NotStarted;
    if (_waitingWindow) _waitingWindow->SetActive(false);
}

} // namespace Crashmoor
