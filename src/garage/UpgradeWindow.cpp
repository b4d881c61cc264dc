/*
 * Sells upgrade steps of one car parameter and redraws the price, the button and the markers to
 * match. Start, OnEnable and each completed purchase go through UpdateData, which either prices
 * the next step into _cost and follows the balance or, at the maximum, stops following it.
 * UpdateCost compares the balance with that cached _cost, so the price has to be worked out first.
 * The coin subscription comes and goes with _isSubscribed, while the click subscription made in
 * Awake is kept when the window is disabled.
 */
#include "garage/UpgradeWindow.h"

#include "garage/CarParametersWindow.h"
#include "garage/UpgradeSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Saves.h"

#include <string>

namespace Crashmoor {

namespace {
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void UpgradeWindow::Describe(Fields<UpgradeWindow>& f) {
    CM_FIELD(f, _upgradeType);
    CM_FIELD(f, _button);
    CM_FIELD(f, _costImage);
    CM_FIELD(f, _costLabel);
    CM_FIELD(f, _stepsImagesHost);
    CM_FIELD(f, _carParametersWindow);
}

void UpgradeWindow::Awake() {
    _upgradeStepsCount = 1;
    if (_button) _clickSubscription = _button->OnClickEvent.Subscribe([this] { Button_Upgrade(); });
}

void UpgradeWindow::Start() {
    UpdateData(true);
    FindParametersWindow();
}

void UpgradeWindow::OnEnable() { UpdateData(true); }
void UpgradeWindow::OnDisable() { Unsubscribe(); }
void UpgradeWindow::OnDestroy() { Unsubscribe(); }

void UpgradeWindow::FindParametersWindow() {
    if (_carParametersWindow) return;
    _carParametersWindow = GetWorld().FindObjectOfType<CarParametersWindow>();
}

int UpgradeWindow::BoughtSteps() const { return UpgradeSteps::BoughtSteps(_currentValue, _upgradeStepsCount); }

void UpgradeWindow::UpdateData(bool loadValue) {
    if (!_isPrepared) {
        // The markers are counted once, on the first call; without a host the count stays 1.
        if (_stepsImagesHost) _upgradeStepsCount = static_cast<int>(_stepsImagesHost->ChildCount());
        _isPrepared = true;
    }
    if (loadValue) {
        const CarType car = Saves::LoadPlayerCarType();
        _currentCarSettings = CarSettings::LoadCarSettings(car);
        _currentValue = Saves::LoadCarParameter(car, _upgradeType);
    }
    // The price is read through this pointer, so a null result from loading is replaced by default
    // settings.
    if (!_currentCarSettings) _currentCarSettings = std::make_shared<CarSettings>();
    const int bought = BoughtSteps();
    if (!UpgradeSteps::IsMaximum(_currentValue, _upgradeStepsCount)) {
        _cost = UpgradeSteps::StepCost(_currentCarSettings->UpgradeCost(), _currentCarSettings->UpgradeCostAddition(), bought);
        if (_costLabel) _costLabel->SetText(std::to_string(_cost));
        // UpdateData runs from several places; the flag keeps one subscription however often it is
        // called.
        if (!_isSubscribed) {
            _coinsSubscription = Saves::OnCoinsCountChanged().Subscribe([this](int x) { UpdateCost(x); });
            _isSubscribed = true;
        }
        // The event only reports later changes, so the present balance is applied by hand.
        UpdateCost(Saves::LoadCoins());
    } else {
        if (_costLabel) _costLabel->SetText(MAX_LABEL);
        DrawButtonDisabled();
        // _cost still holds the last price here, so a later coin event would let UpdateCost enable
        // the button again.
        Unsubscribe();
    }
    if (_stepsImagesHost) {
        for (int i = 0; i < _upgradeStepsCount; ++i) {
            GameObject* marker = _stepsImagesHost->Child(static_cast<size_t>(i));
            // With 2 steps bought, markers 0 and 1 are filled and the rest are cleared.
            if (GameObject* filled = marker ? marker->Child(0) : nullptr) filled->SetActive(i < bought);
        }
    }
}

void UpgradeWindow::UpdateCost(int x) {
    // A balance equal to the price is enough to buy.
    if (x < _cost) {
        DrawButtonDisabled();
        return;
    }
    if (_button) _button->SetInteractable(true);
    if (_costImage) _costImage->SetColor(WHITE);
    if (_costLabel) _costLabel->SetColor(WHITE);
}

void UpgradeWindow::DrawButtonDisabled() {
    if (_button) _button->SetInteractable(false);
    if (_costImage) _costImage->SetColor(GREY);
    if (_costLabel) _costLabel->SetColor(GREY);
}

void UpgradeWindow::Unsubscribe() {
    if (!_isSubscribed) return;
    _coinsSubscription.Reset();
    _isSubscribed = false;
}

void UpgradeWindow::Button_Upgrade() {
    // The button is interactable only below the maximum; a call from elsewhere at the
    // maximum must not sell a step that does not exist.
    if (UpgradeSteps::IsMaximum(_currentValue, _upgradeStepsCount)) return;
    // The coins go first; if they cannot be spent, neither the value nor the save has changed.
    if (!Saves::TrySpendCoins(_cost)) return;
    _currentValue = UpgradeSteps::NextFraction(_currentValue, _upgradeStepsCount);
    Saves::SetCarParameter(Saves::LoadPlayerCarType(), _upgradeType, _currentValue);
    // The raised value is already in memory, so it is not reloaded; this prices the following
    // step.
    UpdateData(false);
    FindParametersWindow();
    if (_carParametersWindow) _carParametersWindow->UpdateData();
}

} // namespace Crashmoor
