#pragma once
// CameraParameters: the camera tuning panel — three sliders for the fight camera's distance,
// height and angle, each with a label showing its value to one decimal.
//
// When it first runs, each slider (distance, height, angle, in that order) takes its stored
// value ("CameraDistance" 15.5, "CameraHeight" 6.5, "CameraAngle" 19.3 by default, through
// Saves), shows it and hands it to the fight camera (CameraController.Current():
// ChangeCameraDistance, ChangeCameraHeight, ChangeCameraAngle), so the stored camera is
// the one the fight starts with. Moving a slider to a new value shows it, hands it to the
// camera and stores it; moving it to the value it already has writes nothing.
// The component sits on the panel's canvas, which stays active; Switch (the panel's button,
// or F2 in a window) shows or hides the slider box `_panel`, closed at the start of a fight.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Slider;
class Text;
class Button;

class CameraParameters : public Component {
public:
    struct ParameterSlider {
        Ref<Crashmoor::Slider> Slider;
        Ref<Text> Label;
        bool _ignoreChanges = false;
        float _savedValue = 0.0f;
        std::function<void(float)> _onChangeEvent;
        std::string PREF_KEY;

        // Reads the stored value (or `defaultValue`), shows it and calls `onChange` with it,
        // then listens to the slider.
        void SetKeys(std::string key, float defaultValue, std::function<void(float)> onChange);
        void Show(float value);
        void OnSliderChanged(float x);
        Subscription _listening;

        static void Describe(Fields<ParameterSlider>& f);
    };

    ParameterSlider& DistanceSlider() { return _distanceSlider; }
    ParameterSlider& HeightSlider() { return _heightSlider; }
    ParameterSlider& AngleSlider() { return _angleSlider; }
    GameObject* Panel() const { return _panel.Get(); }

    void Switch();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(Fields<CameraParameters>& f);

private:
    ParameterSlider _distanceSlider, _heightSlider, _angleSlider;
    Ref<GameObject> _panel;
    Ref<Button> _switchButton;
    Subscription _switchClick;
};

} // namespace Crashmoor
