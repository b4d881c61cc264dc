/*
 * Registers the UI components and the flag asset type under the names given here, and declares a
 * required flag for each entry of the Country name table.
 */
#include "uikit/UiKitTypes.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"
#include "progress/Country.h"
#include "uikit/BasicMenuWindow.h"
#include "uikit/FlagDesign.h"
#include "uikit/FlagImage.h"
#include "uikit/NoConnectionWindow.h"
#include "uikit/RatingLine.h"
#include "uikit/SoundToggle.h"

namespace Crashmoor {

void RegisterUiKitTypes() {
    // The asset path is built from the entry's name, so a country added to the table requires a
    // flag asset of exactly that name.
    for (const auto& [country, name] : EnumNames<Country>::entries)
        Resources::RequireAsset<FlagDesign>(std::string(FlagDesign::FOLDER) + std::string(name), "the flag of " + std::string(name));
    ComponentRegistry::Register<BasicMenuWindow>("BasicMenuWindow");
    ComponentRegistry::Register<RatingLine>("RatingLine");
    ComponentRegistry::Register<SoundToggle>("SoundToggle");
    ComponentRegistry::Register<NoConnectionWindow>("NoConnectionWindow");
    ComponentRegistry::Register<FlagImage>("FlagImage");
    AssetRegistry::Register<FlagDesign>("FlagDesign");
}

} // namespace Crashmoor
