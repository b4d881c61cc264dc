#pragma once
// UpgradeWindow: the shop of one parameter (engine, controls or mass) of the car in use.
//
// Each purchase spends the price of the next step and raises the car model's saved fraction
// of that parameter by one step (UpgradeSteps), up to 1; the markers under
// `_stepsImagesHost` show the bought steps (a marker's first child is its "filled" mark) and
// their number is the step count. The price label reads the next step's price, or "MAX" once
// all steps are bought. The buy button is interactable only below the maximum and while the
// balance covers the price: the window follows the balance through Saves' coin event while it
// is enabled and below the maximum, so buying on one window greys the others at once.
// Upgrades belong to a car model: each time the window is shown it reloads the car in use
// and that car's own progress. After a purchase the parameter panel of the main menu is
// refilled. Menu scene, main thread.

#include "common/UpgradeType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/CarSettings.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class Image;
class Text;
class GameObject;
class CarParametersWindow;

class UpgradeWindow : public Component {
public:
    static constexpr const char* MAX_LABEL = "MAX";

    // Recomputes the price, the button and the markers; with `loadValue` it first reloads
    // the car in use and its saved fraction.
    void UpdateData(bool loadValue);
    // The balance changed to `x`.
    void UpdateCost(int x);
    void DrawButtonDisabled();
    void Unsubscribe();
    void Button_Upgrade();

    int Cost() const { return _cost; }
    float CurrentValue() const { return _currentValue; }
    int StepsCount() const { return _upgradeStepsCount; }
    int BoughtSteps() const;
    bool IsSubscribed() const { return _isSubscribed; }
    void SetParametersWindow(Ref<CarParametersWindow> window) { _carParametersWindow = window; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<UpgradeWindow>& f);

    UpgradeType _upgradeType = UpgradeType::Engine;
    Ref<Button> _button;
    Ref<Image> _costImage;
    Ref<Text> _costLabel;
    Ref<GameObject> _stepsImagesHost;
    // The panel refreshed after a purchase; when not authored, the main menu's is looked up.
    Ref<CarParametersWindow> _carParametersWindow;

private:
    void FindParametersWindow();

    int _upgradeStepsCount = 1;
    bool _isPrepared = false;
    bool _isSubscribed = false;
    int _cost = 0;
    float _currentValue = 0.0f;
    std::shared_ptr<CarSettings> _currentCarSettings;
    Subscription _coinsSubscription;
    Subscription _clickSubscription;
};

} // namespace Crashmoor
