/*
 * Ties component classes to the strings under which the registry knows them. Content refers to the
 * string and not the class, so a class can be renamed freely but its string must stay.
 */
#include "garage/HangarTypes.h"

#include "garage/BuyButton.h"
#include "garage/CarParametersWindow.h"
#include "garage/CarViewer.h"
#include "garage/HangarWindow.h"
#include "garage/UpgradeWindow.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterHangarTypes() {
    ComponentRegistry::Register<HangarWindow>("HangarWindow");
    ComponentRegistry::Register<BuyButton>("BuyButton");
    ComponentRegistry::Register<CarParametersWindow>("CarParametersWindow");
    ComponentRegistry::Register<ParametersPanel>("ParametersPanel");
    ComponentRegistry::Register<CarViewer>("CarViewer");
    ComponentRegistry::Register<UpgradeWindow>("UpgradeWindow");
}

} // namespace Crashmoor
