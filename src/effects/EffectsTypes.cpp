/*
 * Puts the screen effect and grass components into the component registry, each under a string
 * equal to its class name. The strings are independent of the types, so renaming a class leaves
 * its registered name as it was.
 */
#include "effects/EffectsTypes.h"

#include "effects/ExamplePassFeature.h"
#include "effects/GrassField.h"
#include "effects/GrassTrampleFeature.h"
#include "effects/GrassTrampleObject.h"
#include "effects/RadialBlurFeature.h"
#include "effects/RadialBlurScript.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterEffectsTypes() {
    ComponentRegistry::Register<RadialBlurFeature>("RadialBlurFeature");
    ComponentRegistry::Register<RadialBlurScript>("RadialBlurScript");
    ComponentRegistry::Register<ExamplePassFeature>("ExamplePassFeature");
    ComponentRegistry::Register<GrassTrampleFeature>("GrassTrampleFeature");
    ComponentRegistry::Register<GrassTrampleObject>("GrassTrampleObject");
    ComponentRegistry::Register<GrassField>("GrassField");
}

} // namespace Crashmoor
