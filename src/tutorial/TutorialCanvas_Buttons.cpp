#include "tutorial/TutorialCanvas_Buttons.h"

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "hud/ActivateAlphaEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "session/GameManager.h"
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

InputModule* TutorialCanvas_Buttons::Module() const {
    Ref<GameManager> manager = GameManager::Current();
    return manager ? manager->GetPlayerInputModule<InputModule>().Get() : nullptr;
}

void TutorialCanvas_Buttons::Prepare(TutorialController& tutorial) {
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
        _isPrepared = false;
        StartRoutine(WaitForInput(), "tutorial waits for the controls");
    }
}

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
        HighlightZone(c.GetButtonPosition(ControlButtonID::Nitro), 1.0f);
        _waitingWindow = _nitroWindow;
        break;
    case TutorialStage::GasAdvice:
        HighlightZone(c.GetButtonPosition(ControlButtonID::Gas), 1.0f);
        _waitingWindow = _gasWindow;
        break;
    case TutorialStage::SteeringAdvice:
        HighlightZone((c.GetButtonPosition(ControlButtonID::LeftSteer) + c.GetButtonPosition(ControlButtonID::RightSteer)) *
                          0.5f,
                      2.0f);
        _leftSteerPressed = false;
        _rightSteerPressed = false;
        _waitingWindow = _steeringWindow;
        break;
    case TutorialStage::ReverseAdvice:
        HighlightZone(c.GetButtonPosition(ControlButtonID::Brake), 1.0f);
        _waitingWindow = _reverseWindow;
        break;
    default: break;
    }
    _waitingStage = stage;
}

void TutorialCanvas_Buttons::HighlightZone(const Vector3& screenPosition, float scale) {
    if (RectTransform* hole = _holemaskHole.Get()) {
        const Canvas* canvas = hole->GetGameObject().GetComponentInParent<Canvas>();
        const float canvasScale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        hole->anchorMin = Vector2(0.0f);
        hole->anchorMax = Vector2(0.0f);
        hole->anchoredPosition = Vector2(screenPosition.x, screenPosition.y) / canvasScale;
        if (!_holeBaseKnown) {
            _holeBaseSize = hole->sizeDelta;
            _holeBaseKnown = true;
        }
        hole->sizeDelta = _holeBaseSize * scale;
    }
    if (_holemaskPanel) _holemaskPanel->SetActive(true);
}

void TutorialCanvas_Buttons::StopHighLighting() {
    if (_holemaskPanel) _holemaskPanel->SetActive(false);
}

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
    _waitingStage = TutorialStage::NotStarted;
    if (_waitingWindow) _waitingWindow->SetActive(false);
}

} // namespace Crashmoor
