#pragma once
// CarParametersWindow: the panel of one car model's three parameters (speed, controls,
// mass) as bars on a scale of 0..GameConstants::MAX_PARAMETER_INDEX, each showing the
// model's base level and, above it, what its bought upgrades add.
//
// The main menu and the hangar each hold one; ShowCar(carType) fills it from the car's
// settings asset (its displayed level ranges) and its saved upgrade fractions, and
// UpdateData() refills it for the same car after an upgrade is bought. ParametersPanel is one
// row of it. Menu scene, main thread.

#include "common/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class Text;
class GameObject;

class ParametersPanel : public Component {
public:
    // `basic` is the level at no upgrade, `upgraded` the level with the bought steps.
    void SetValue(float basic, float upgraded);

    static void Describe(Fields<ParametersPanel>& f);

    Ref<Image> _progressBar;
    Ref<Image> _upgradeBar;
    Ref<Text> _basicValue;
    Ref<Text> _upgradedValue;
    Ref<GameObject> _upgradedLabelObject;
};

class CarParametersWindow : public Component {
public:
    void ShowCar(CarType carType);
    void UpdateData() { ShowCar(_showingCarType); }
    CarType ShowingCarType() const { return _showingCarType; }

    static void Describe(Fields<CarParametersWindow>& f);

    std::vector<Ref<ParametersPanel>> _parametersLines; // 0 speed, 1 controls, 2 mass
    Ref<Text> _carNameLabel;

private:
    CarType _showingCarType = CarType::Undefined;
};

} // namespace Crashmoor
