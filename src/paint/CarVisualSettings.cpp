/*
 * Copies an authored paint field by field into a container returned by value, so changing the
 * result leaves the asset as it was. Indices and colours pass through unchecked.
 */
#include "paint/CarVisualSettings.h"

namespace Crashmoor {

CarVisualSettingsContainer CarVisualSettings::SettingsContainer() const {
    // A new paint field needs a line here as well as in Describe.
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
    CM_FIELD(f, _useMainTexture);
    CM_FIELD(f, _useDetailTexture);
    CM_FIELD(f, _mainTextureIndex);
    CM_FIELD(f, _detailTextureIndex);
    CM_FIELD(f, _mainTextureColor);
    CM_FIELD(f, _detailTextureColor);
    CM_FIELD(f, _pipesSchemeIndex);
}

} // namespace Crashmoor
