/*
 * Fills the rows of a car's parameter panel. ShowCar loads the car's level ranges, turns each
 * saved upgrade fraction into a level between the range's ends, and gives base and result to that
 * row's SetValue, which sets bars and texts. References left unset are skipped, so a panel may
 * lack some of its parts.
 */
#include "garage/CarParametersWindow.h"

#include "common/GameConstants.h"
#include "common/UpgradeType.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Saves.h"
#include "vehicle/CarSettings.h"

#include <cstdio>
#include <string>

namespace Crashmoor {

namespace {

std::string OneDecimal(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(x));
    return buffer;
}

// A range of 2 to 6 at fraction 0.25 gives 3; the clamp keeps a fraction outside 0 to 1 within the
// range.
float Level(float minIndex, float maxIndex, float fraction) { return minIndex + (maxIndex - minIndex) * Clamp01(fraction); }

} // namespace

void ParametersPanel::Describe(Fields<ParametersPanel>& f) {
    CM_FIELD(f, _progressBar);
    CM_FIELD(f, _upgradeBar);
    CM_FIELD(f, _basicValue);
    CM_FIELD(f, _upgradedValue);
    CM_FIELD(f, _upgradedLabelObject);
}

void ParametersPanel::SetValue(float basic, float upgraded) {
    const float top = GameConstants::MAX_PARAMETER_INDEX;
    if (_progressBar) _progressBar->SetFillAmount(Clamp01(basic / top));
    // The total is shown here and the gain separately: basic 3 and upgraded 4.5 read 4.5 and +1.5.
    if (_basicValue) _basicValue->SetText(OneDecimal(upgraded));
    if (upgraded == 0.0f || upgraded <= basic) {
        if (_upgradeBar) _upgradeBar->SetFillAmount(0.0f);
        if (_upgradedLabelObject) _upgradedLabelObject->SetActive(false);
        return;
    }
    // Filled to the whole upgraded level, not to the gain alone.
    if (_upgradeBar) _upgradeBar->SetFillAmount(Clamp01(upgraded / top));
    if (_upgradedValue) _upgradedValue->SetText('+' + OneDecimal(upgraded - basic));
    if (_upgradedLabelObject) _upgradedLabelObject->SetActive(true);
}

void CarParametersWindow::Describe(Fields<CarParametersWindow>& f) {
    CM_FIELD(f, _parametersLines);
    CM_FIELD(f, _carNameLabel);
}

void CarParametersWindow::ShowCar(CarType carType) {
    _showingCarType = carType;
    auto settings = CarSettings::LoadCarSettings(carType);
    // With no settings asset, the defaults of CarSettings fill the rows.
    if (!settings) settings = std::make_shared<CarSettings>();
    if (_carNameLabel) _carNameLabel->SetText(settings->CarName());
    struct Row {
        UpgradeType type;
        float minIndex, maxIndex;
    };
    const Row rows[] = {
        {UpgradeType::Engine, settings->_minEngineUpgradeIndex, settings->_maxEngineUpgradeIndex},
        {UpgradeType::Controls, settings->_minControlsUpgradeIndex, settings->_maxControlsUpgradeIndex},
        {UpgradeType::Mass, settings->_minDurabilityUpgradeIndex, settings->_maxDurabilityUpgradeIndex},
    };
    // Rows pair with panels by position, so their orders must match; surplus rows or panels are
    // left alone.
    for (size_t i = 0; i < std::size(rows) && i < _parametersLines.size(); ++i) {
        ParametersPanel* panel = _parametersLines[i].Get();
        if (!panel) continue;
        const float f = Saves::LoadCarParameter(carType, rows[i].type);
        panel->SetValue(rows[i].minIndex, Level(rows[i].minIndex, rows[i].maxIndex, f));
    }
}

} // namespace Crashmoor
