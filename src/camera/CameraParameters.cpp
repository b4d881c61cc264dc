/*
 * Connects each tuning slider to a stored value and to the running fight's camera. Start gives
 * every slider its key and handler; SetKeys loads the value and passes it through Show, which
 * updates slider, label and camera together. Later slider events go through OnSliderChanged, which
 * shows and then stores the new value.
 */
#include "camera/CameraParameters.h"

#include "camera/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Saves.h"

#include <cstdio>

namespace Crashmoor {
namespace {
// The store keeps the three camera settings under their own keys (Saves.h); another key
// reads and writes a plain float.
float LoadSetting(const std::string& key, float defaultValue) {
    // For the three camera keys defaultValue is not used; it counts only for other keys.
    if (key == Saves::CAMERA_DISTANCE_KEY) return Saves::LoadCameraDistance();
    if (key == Saves::CAMERA_HEIGHT_KEY) return Saves::LoadCameraHeight();
    if (key == Saves::CAMERA_ANGLE_KEY) return Saves::LoadCameraAngle();
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void SaveSetting(const std::string& key, float value) {
    if (key == Saves::CAMERA_DISTANCE_KEY) Saves::SaveCameraDistance(value);
    else if (key == Saves::CAMERA_HEIGHT_KEY) Saves::SaveCameraHeight(value);
    else if (key == Saves::CAMERA_ANGLE_KEY) Saves::SaveCameraAngle(value);
    else PlayerPrefs::SetFloat(key, value);
}
} // namespace

// Only the two widget references are described; the key, handler and saved value are filled in by
// SetKeys.
void CameraParameters::ParameterSlider::Describe(Fields<ParameterSlider>& f) {
    f.Add("Slider", &ParameterSlider::Slider);
    f.Add("Label", &ParameterSlider::Label);
}

void CameraParameters::Describe(Fields<CameraParameters>& f) {
    CM_FIELD(f, _distanceSlider);
    CM_FIELD(f, _heightSlider);
    CM_FIELD(f, _angleSlider);
    CM_FIELD(f, _panel);
    CM_FIELD(f, _switchButton);
}

void CameraParameters::ParameterSlider::Show(float value) {
    // Setting the slider can raise its change event, which would lead back here through
    // OnSliderChanged; the flag stops that.
    _ignoreChanges = true;
    if (Crashmoor::Slider* s = Slider.Get()) s->SetValue(value);
    if (Text* t = Label.Get()) {
        char text[32];
        // One decimal: 19.3 shows as "19.3", 6.54 as "6.5".
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
        t->SetText(text);
    }
    if (_onChangeEvent) _onChangeEvent(value);
    _ignoreChanges = false;
}

void CameraParameters::ParameterSlider::SetKeys(std::string key, float defaultValue, std::function<void(float)> onChange) {
    PREF_KEY = std::move(key);
    // The handler must be in place before Show, or the stored value would not reach the camera.
    _onChangeEvent = std::move(onChange);
    _savedValue = LoadSetting(PREF_KEY, defaultValue);
    Show(_savedValue);
    // Subscribed last, so showing the loaded value is not taken for a user's change. The lambda
    // holds this, so the struct must stay in place while it listens.
    if (Crashmoor::Slider* s = Slider.Get()) _listening = s->OnValueChanged.Subscribe([this](float x) { OnSliderChanged(x); });
}

void CameraParameters::ParameterSlider::OnSliderChanged(float x) {
    if (_ignoreChanges || x == _savedValue) return;
    _savedValue = x;
    Show(x);
    SaveSetting(PREF_KEY, x);
}

void CameraParameters::Awake() {
    if (Button* b = _switchButton.Get()) _switchClick = b->OnClickEvent.Subscribe([this] { Switch(); });
}

void CameraParameters::Start() {
    // The handlers go to the camera of the running fight; without one the values are only shown.
    auto camera = [](void (CameraController::*change)(float)) {
        // The controller is looked up at each call, not kept. Its Awake must have run before this
        // Start for the stored values to reach it.
        return [change](float v) {
            if (Ref<CameraController> c = CameraController::Current()) (c.Get()->*change)(v);
        };
    };
    _distanceSlider.SetKeys(std::string(Saves::CAMERA_DISTANCE_KEY), Saves::DEFAULT_CAMERA_DISTANCE,
                            camera(&CameraController::ChangeCameraDistance));
    _heightSlider.SetKeys(std::string(Saves::CAMERA_HEIGHT_KEY), Saves::DEFAULT_CAMERA_HEIGHT,
                          camera(&CameraController::ChangeCameraHeight));
    _angleSlider.SetKeys(std::string(Saves::CAMERA_ANGLE_KEY), Saves::DEFAULT_CAMERA_ANGLE, camera(&CameraController::ChangeCameraAngle));
}

void CameraParameters::Update() {
    if (Input::GetKeyDown(KeyCode::F2)) Switch();
}

void CameraParameters::Switch() {
    if (GameObject* p = _panel.Get()) p->SetActive(!p->ActiveSelf());
}

} // namespace Crashmoor
