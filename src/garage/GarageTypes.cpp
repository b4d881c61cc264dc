/*
 * Registers the paint settings and the colour palette as asset types under the names content uses.
 */
#include "garage/GarageTypes.h"

#include "garage/CarVisualSettings.h"
#include "garage/ColorPalette.h"

namespace Crashmoor {

void RegisterGarageTypes() {
    AssetRegistry::Register<CarVisualSettings>("CarVisualSettings");
    AssetRegistry::Register<ColorPalette>("ColorPalette");
}

} // namespace Crashmoor
