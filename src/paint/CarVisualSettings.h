#pragma once
// CarVisualSettings: an authored paint (a hangar catalogue entry's paint, a computer
// driver's paint). It never changes at run time; SettingsContainer() hands out a fresh copy
// of its values as a CarVisualSettingsContainer, which the car then owns.

#include "paint/CarVisualSettingsContainer.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

class CarVisualSettings : public DataAsset {
public:
    CarVisualSettingsContainer SettingsContainer() const;

    static void Describe(Fields<CarVisualSettings>& f);

    bool _useMainTexture = false;
    bool _useDetailTexture = false;
    int32_t _mainTextureIndex = -1;
    int32_t _detailTextureIndex = -1;
    Color _mainTextureColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _detailTextureColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t _pipesSchemeIndex = 0;
};

} // namespace Crashmoor
