/*
 * Copies a paint asset's fields into a plain record and lists the same fields by name for loading.
 * The two lists must stay in step: a field missing from the copy keeps the record's default,
 * whatever the asset says.
 */
#include "garage/CarVisualSettings.h"

namespace Crashmoor {

CarVisualSettingsContainer CarVisualSettings::SettingsContainer() const {
    CarVisualSettingsContainer c;
    c.UseMainTexture = _useMainTexture;
    c.UseDetailTexture = _useDetailTexture;
    c.MainTextureIndex = _mainTextureIndex;
    c.DetailTextureIndex = _detailTextureIndex;
    c.MainTextureColor = _mainTextureColor;
    c.DetailTextureColor = _detailTextureColor;
    c.PipesSchemeIndex = _pipesSchemeIndex;
    return c;
}

void CarVisualSettings::Describe(Fields<CarVisualSettings>& f) {
    // The strings are the names the fields are read by, so changing one cuts existing assets off
    // from its field.
    f.Add("_useMainTexture", &CarVisualSettings::_useMainTexture)
        .Add("_useDetailTexture", &CarVisualSettings::_useDetailTexture)
        .Add("_mainTextureIndex", &CarVisualSettings::_mainTextureIndex)
        .Add("_detailTextureIndex", &CarVisualSettings::_detailTextureIndex)
        .Add("_mainTextureColor", &CarVisualSettings::_mainTextureColor)
        .Add("_detailTextureColor", &CarVisualSettings::_detailTextureColor)
        .Add("_pipesSchemeIndex", &CarVisualSettings::_pipesSchemeIndex);
}

} // namespace Crashmoor
