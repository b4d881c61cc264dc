#pragma once
// CharacterParameters: where a car's driver fractions come from (speed, controls, mass, each
// 0 .. 1; outside values act as the nearest end of the car's ranges).
//
// Three kinds: SimpleCharacterParameters holds its own values and tells subscribers when
// they change; PlayerCharacterParameters is that, loaded from and saved to the player's three
// stored keys; ScriptableCharacterParameters reads a computer driver's authored
// CharacterSettings and never changes. The driver's object carries one; the car controller
// built for that driver uses it (see CarController).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "progress/CharacterSettings.h"

#include <functional>
#include <optional>

namespace Crashmoor {

template <class T>
class Fields;

class CharacterParameters : public Component {
public:
    virtual float GetSpeedParameter() const = 0;
    virtual float GetControlsParameter() const = 0;
    virtual float GetMassParameter() const = 0;
    virtual bool CanBeChanged() const { return false; }
    // Calls `action` whenever the values change, until the token goes; nothing in the base.
    [[nodiscard]] virtual Subscription Subscribe(std::function<void()> action);
};

class SimpleCharacterParameters : public CharacterParameters {
public:
    float GetSpeedParameter() const override { return _speedParameter; }
    float GetControlsParameter() const override { return _controlsParameter; }
    float GetMassParameter() const override { return _massParameter; }
    bool CanBeChanged() const override { return true; }
    [[nodiscard]] Subscription Subscribe(std::function<void()> action) override;

    virtual void TEST_SetValues(float i_speed, float i_controls, float i_mass);

    Event<> OnValuesChangedEvent;

    static void Describe(Fields<SimpleCharacterParameters>& f);

protected:
    float _speedParameter = 0.0f;
    float _controlsParameter = 0.0f;
    float _massParameter = 0.0f;
};

// The player's fractions: on creation, the upgrade fractions bought in the hangar for the car
// in use (engine, controls, mass), each raised to the developer's value kept in the store
// under "playerSpeedParameter", "playerControlsParameter" and "playerMassParameter" when that
// is larger (absent keys read 0; only the developer panel writes them).
class PlayerCharacterParameters : public SimpleCharacterParameters {
public:
    void Awake() override;

    void TEST_SetSpeedParameter(float x);
    void TEST_SetControlsParameter(float x);
    void TEST_SetMassParameter(float x);
    void TEST_SetValues(float i_speed, float i_controls, float i_mass) override;
};

class ScriptableCharacterParameters : public CharacterParameters {
public:
    float GetSpeedParameter() const override { return _characterSettings ? _characterSettings->SpeedParameter() : 0.0f; }
    float GetControlsParameter() const override {
        return _characterSettings ? _characterSettings->ControlsParameter() : 0.0f;
    }
    float GetMassParameter() const override { return _characterSettings ? _characterSettings->MassParameter() : 0.0f; }

    void SetCharacterSettings(const std::optional<CharacterSettings>& cs) { _characterSettings = cs; }

private:
    std::optional<CharacterSettings> _characterSettings;
};

} // namespace Crashmoor
