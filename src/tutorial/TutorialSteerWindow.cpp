/*
 * Update watches the stick and latches a flag for each side, while the Lesson coroutine waits for
 * both flags, pauses and hides the window. _isStarted links them: Update does nothing until Lesson
 * has painted both sides inactive, and OnDisable switches it off again.
 */
#include "tutorial/TutorialSteerWindow.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/VirtualJoystick.h"

namespace Crashmoor {

void TutorialSteerWindow::Describe(Fields<TutorialSteerWindow>& f) {
    CM_FIELD(f, _waitTimer);
    CM_FIELD(f, _activeColor);
    CM_FIELD(f, _inactiveColor);
    CM_FIELD(f, _steeringWheel);
    CM_FIELD(f, _leftImages);
    CM_FIELD(f, _rightImages);
    CM_FIELD(f, _joystick);
}

void TutorialSteerWindow::OnEnable() {
    // Both flags are cleared before the routine starts, so a window shown again asks for both
    // turns again.
    _leftTurnReady = false;
    _rightTurnReady = false;
    StartRoutine(Lesson(), "tutorial steer window");
}

void TutorialSteerWindow::OnDisable() { _isStarted = false; }

void TutorialSteerWindow::Paint(const std::vector<Ref<Image>>& images, const Color& color) {
    for (const Ref<Image>& image : images)
        if (image) image->SetColor(color);
}

Routine TutorialSteerWindow::Lesson() {
    Paint(_leftImages, _inactiveColor);
    Paint(_rightImages, _inactiveColor);
    _isStarted = true;
    auto bothSides = [this] { return _leftTurnReady && _rightTurnReady; };
    co_await WaitUntil(std::move(bothSides));
    // Update keeps running during this pause, so the wheel still follows the stick.
    co_await WaitForSecondsRealtime(_waitTimer);
    GetGameObject().SetActive(false);
}

void TutorialSteerWindow::Update() {
    if (!_isStarted) return;
    const float h = _joystick ? _joystick->Horizontal() : 0.0f;
    // The stick's range of -1 to 1 maps to -90 to 90 degrees, so -0.5 gives -45.
    if (_steeringWheel) _steeringWheel->GetTransform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, h * 90.0f));
    // Once set, the flag stays set when the stick returns, so each side is painted only once per
    // showing.
    if (!_leftTurnReady && h < -0.5f) {
        _leftTurnReady = true;
        Paint(_leftImages, _activeColor);
    }
    if (!_rightTurnReady && h > 0.5f) {
        _rightTurnReady = true;
        Paint(_rightImages, _activeColor);
    }
}

} // namespace Crashmoor
