#pragma once
// TEST_PlayerParametersWindow: a developer panel that edits the player's driving fractions
// live (speed, controls, mass; each 0 .. 1, saved under its preference key by the player's
// parameters) and shows the driving values they give the player's car.
//
// The texts always read the car the player drives now (through PlayerController::Current),
// never a car remembered from before, and refresh when the player's car respawns, so the
// panel stays right after a death.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Slider;
class Text;
class PlayerCharacterParameters;
class ParametersObject;

class TEST_PlayerParametersWindow : public Component {
public:
    void Switch();
    void OnSpeedChanged();
    void OnControlsChanged();
    void OnMassChanged();
    void FillSpeedValue();
    void FillControlsValue();
    void FillMassValue();

    // The texts for a car's driving values.
    static std::string SpeedText(const ParametersObject& stats);
    static std::string ControlsText(const ParametersObject& stats);
    static std::string MassText(const ParametersObject& stats);

    void Awake() override;
    void Start() override;

    static void Describe(Fields<TEST_PlayerParametersWindow>& f);

    Ref<Slider> _speedSlider;
    Ref<Slider> _controlsSlider;
    Ref<Slider> _massSlider;
    Ref<Text> _speedValue;
    Ref<Text> _controlsValue;
    Ref<Text> _massValue;

private:
    // The player's car's values now, or null while it has no car.
    const ParametersObject* PlayerStats() const;
    void FillAll();
    void Bind();

    Ref<PlayerCharacterParameters> _playerParameters;
    bool _ignoreSliderCalls = false;
    bool _bound = false;
    bool _hasStarted = false;
    Subscription _speedChanged, _controlsChanged, _massChanged, _respawned;
};

} // namespace Crashmoor
