/*
 * Holds a driver's three fractions and tells subscribers when a setter changes them. The player's
 * kind fills them from the store as it awakes and writes later changes back. Setters write the
 * fields before raising the event, so subscribers read the new values through the getters.
 */
#include "vehicle/CharacterParameters.h"

#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"

#include <algorithm>

namespace Crashmoor {

// Drops the action and returns an empty token, as the base has no event to raise.
Subscription CharacterParameters::Subscribe(std::function<void()>) { return {}; }

void SimpleCharacterParameters::Describe(Fields<SimpleCharacterParameters>& f) {
    CM_FIELD(f, _speedParameter);
    CM_FIELD(f, _controlsParameter);
    CM_FIELD(f, _massParameter);
}

Subscription SimpleCharacterParameters::Subscribe(std::function<void()> action) {
    return OnValuesChangedEvent.Subscribe(std::move(action));
}

void SimpleCharacterParameters::TEST_SetValues(float i_speed, float i_controls, float i_mass) {
    _speedParameter = i_speed;
    _controlsParameter = i_controls;
    _massParameter = i_mass;
    OnValuesChangedEvent.Invoke();
}

void PlayerCharacterParameters::Awake() {
    // The player drives the car in use with the upgrades bought for that model in the
    // hangar; a developer's value from the parameters panel can raise a fraction further.
    const CarType car = Saves::LoadPlayerCarType();
    // With a bought fraction of 0.4, a stored 0.6 gives 0.6, while a stored 0.2 leaves 0.4.
    _speedParameter = std::max(Saves::LoadCarParameter(car, UpgradeType::Engine), Saves::LoadPlayerSpeedParameter());
    _controlsParameter =
        std::max(Saves::LoadCarParameter(car, UpgradeType::Controls), Saves::LoadPlayerControlsParameter());
    _massParameter = std::max(Saves::LoadCarParameter(car, UpgradeType::Mass), Saves::LoadPlayerMassParameter());
}

// Takes x as it is, even below the bought fraction; the larger of the two counts again only when
// Awake next runs.
void PlayerCharacterParameters::TEST_SetSpeedParameter(float x) {
    _speedParameter = x;
    Saves::SavePlayerSpeedParameter(x);
    OnValuesChangedEvent.Invoke();
}

void PlayerCharacterParameters::TEST_SetControlsParameter(float x) {
    _controlsParameter = x;
    Saves::SavePlayerControlsParameter(x);
    OnValuesChangedEvent.Invoke();
}

void PlayerCharacterParameters::TEST_SetMassParameter(float x) {
    _massParameter = x;
    Saves::SavePlayerMassParameter(x);
    OnValuesChangedEvent.Invoke();
}

void PlayerCharacterParameters::TEST_SetValues(float i_speed, float i_controls, float i_mass) {
    // The base call raises the event before the saves below, so at that moment the store still
    // holds the old values.
    SimpleCharacterParameters::TEST_SetValues(i_speed, i_controls, i_mass);
    Saves::SavePlayerSpeedParameter(i_speed);
    Saves::SavePlayerControlsParameter(i_controls);
    Saves::SavePlayerMassParameter(i_mass);
}

} // namespace Crashmoor
