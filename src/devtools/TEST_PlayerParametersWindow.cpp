/*
 * Moves values both ways between three sliders and the player's PlayerCharacterParameters. Bind
 * loads the sliders from the parameters and fills the texts; a slider event then writes its
 * fraction back and refreshes its own text from the car's ParametersObject. Bind runs in Start and
 * again at each later opening, but subscribes only the first time it finds parameters.
 * `_ignoreSliderCalls` tells values set by Bind from those set by hand.
 */
#include "devtools/TEST_PlayerParametersWindow.h"

#include "devtools/DevTools.h"
#include "drivers/PlayerController.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle/CarController.h"
#include "vehicle/CharacterParameters.h"
#include "vehicle/ParametersObject.h"

#include <cstdio>

namespace Crashmoor {

void TEST_PlayerParametersWindow::Describe(Fields<TEST_PlayerParametersWindow>& f) {
    CM_FIELD(f, _speedSlider);
    CM_FIELD(f, _controlsSlider);
    CM_FIELD(f, _massSlider);
    CM_FIELD(f, _speedValue);
    CM_FIELD(f, _controlsValue);
    CM_FIELD(f, _massValue);
}

// The torque is cut to a whole number and the time rounded to one decimal: 812.7 and 3.26 give
// "812 rpm/3.3 sec".
std::string TEST_PlayerParametersWindow::SpeedText(const ParametersObject& stats) {
    char accel[32];
    std::snprintf(accel, sizeof accel, "%.1f", static_cast<double>(stats.AccelerationTime()));
    return std::to_string(static_cast<int>(stats.MotorTorque())) + " rpm/" + accel + " sec";
}

std::string TEST_PlayerParametersWindow::ControlsText(const ParametersObject& stats) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f sec", static_cast<double>(stats.SteerTime()));
    return text;
}

std::string TEST_PlayerParametersWindow::MassText(const ParametersObject& stats) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fpts", static_cast<double>(stats.Mass()));
    return text;
}

void TEST_PlayerParametersWindow::Awake() { DevTools::AllowOrSwitchOff(*this, true); }

void TEST_PlayerParametersWindow::Start() {
    // Lets Switch tell the first opening, where Start does the binding, from later ones, where
    // Switch has to call Bind itself.
    _hasStarted = true;
    Bind();
}

void TEST_PlayerParametersWindow::Bind() {
    if (!DevTools::Enabled()) return;
    Ref<PlayerController> player = PlayerController::Current();
    _playerParameters = player ? player->GetGameObject().GetComponent<PlayerCharacterParameters>() : nullptr;
    // With no player, or one without parameters, there is nothing to edit: the window closes
    // itself, and the next opening through Switch tries again.
    if (!_playerParameters) {
        GetGameObject().SetActive(false);
        return;
    }
    if (!_bound) {
        _bound = true;
        if (_speedSlider) _speedChanged = _speedSlider->OnValueChanged.Subscribe([this](float) { OnSpeedChanged(); });
        if (_controlsSlider) _controlsChanged = _controlsSlider->OnValueChanged.Subscribe([this](float) { OnControlsChanged(); });
        if (_massSlider) _massChanged = _massSlider->OnValueChanged.Subscribe([this](float) { OnMassChanged(); });
        _respawned = player->OnCarRespawnedEvent.Subscribe([this] { FillAll(); });
    }
    // If SetValue raises OnValueChanged, the handlers would write the values just read straight
    // back through the TEST_Set methods. The flag makes them return early, and as they then skip
    // their texts too, FillAll fills those here.
    _ignoreSliderCalls = true;
    if (_speedSlider) _speedSlider->SetValue(_playerParameters->GetSpeedParameter());
    if (_controlsSlider) _controlsSlider->SetValue(_playerParameters->GetControlsParameter());
    if (_massSlider) _massSlider->SetValue(_playerParameters->GetMassParameter());
    FillAll();
    _ignoreSliderCalls = false;
}

void TEST_PlayerParametersWindow::Switch() {
    GameObject& self = GetGameObject();
    const bool show = !self.ActiveSelf();
    self.SetActive(show);
    if (show && _hasStarted) Bind(); // a new fight may have a new player since the panel last opened
}

// Looks the car up afresh at each call. Callers use the pointer within one statement and do not
// store it, because the player's car can change between calls.
const ParametersObject* TEST_PlayerParametersWindow::PlayerStats() const {
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) return nullptr;
    Ref<CarController> car = player->CarController();
    return car ? &car->GetParametersObject() : nullptr;
}

void TEST_PlayerParametersWindow::FillAll() {
    FillSpeedValue();
    FillControlsValue();
    FillMassValue();
}

void TEST_PlayerParametersWindow::FillSpeedValue() {
    if (const ParametersObject* stats = PlayerStats(); stats && _speedValue) _speedValue->SetText(SpeedText(*stats));
}
void TEST_PlayerParametersWindow::FillControlsValue() {
    if (const ParametersObject* stats = PlayerStats(); stats && _controlsValue) _controlsValue->SetText(ControlsText(*stats));
}
void TEST_PlayerParametersWindow::FillMassValue() {
    if (const ParametersObject* stats = PlayerStats(); stats && _massValue) _massValue->SetText(MassText(*stats));
}

// Stores the fraction before filling the text, because the text is made from the car's driving
// values and not from the slider's position. The other two handlers keep the same order.
void TEST_PlayerParametersWindow::OnSpeedChanged() {
    if (_ignoreSliderCalls || !_playerParameters || !_speedSlider) return;
    _playerParameters->TEST_SetSpeedParameter(_speedSlider->Value());
    FillSpeedValue();
}
void TEST_PlayerParametersWindow::OnControlsChanged() {
    if (_ignoreSliderCalls || !_playerParameters || !_controlsSlider) return;
    _playerParameters->TEST_SetControlsParameter(_controlsSlider->Value());
    FillControlsValue();
}
void TEST_PlayerParametersWindow::OnMassChanged() {
    if (_ignoreSliderCalls || !_playerParameters || !_massSlider) return;
    _playerParameters->TEST_SetMassParameter(_massSlider->Value());
    FillMassValue();
}

} // namespace Crashmoor
