#include "progress/PersonSettings.h"

namespace Crashmoor {

void PersonSettings::Describe(Fields<PersonSettings>& f) {
    f.Add("_name", &PersonSettings::_name)
        .Add("_country", &PersonSettings::_country)
        .Add("_carType", &PersonSettings::_carType)
        .Add("_characterSettings", &PersonSettings::_characterSettings)
        .Add("_carVisualSettings", &PersonSettings::_carVisualSettings);
}

} // namespace Crashmoor
