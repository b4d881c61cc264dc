#include "uikit/FlagDesign.h"

#include "platform/resources/Resources.h"

namespace Crashmoor {

void FlagDesign::Shape::Describe(Fields<Shape>& f) {
    CM_FIELD(f, kind);
    CM_FIELD(f, color);
    CM_FIELD(f, a);
    CM_FIELD(f, b);
    CM_FIELD(f, c);
}

void FlagDesign::Describe(Fields<FlagDesign>& f) { CM_FIELD(f, _shapes); }

std::shared_ptr<FlagDesign> FlagDesign::Load(Country country) {
    // Kept per country after the first look: a marker takes a flag whenever it takes a car,
    // mid-fight, where building the path would allocate.
    static std::shared_ptr<FlagDesign> cache[COUNTRY_SLOTS];
    static bool looked[COUNTRY_SLOTS] = {};
    const auto slot = static_cast<size_t>(country);
    if (slot < COUNTRY_SLOTS && looked[slot]) return cache[slot];
    auto design = Resources::Load<FlagDesign>(std::string(FOLDER) + EnumName(country));
    if (slot < COUNTRY_SLOTS) {
        cache[slot] = design;
        looked[slot] = true;
    }
    return design;
}

} // namespace Crashmoor
