#pragma once
// The flag of a country on a standings row. Until the flag pictures are drawn, a flag is a
// swatch of the country's main colour on the row's flag image, one distinct colour for each
// of the twenty countries (grey for Undefined), so rows stay told apart at a glance.

#include "platform/core/Math.h"
#include "progress/Country.h"

namespace Crashmoor {

class Image;

Color CountryFlagSwatch(Country country);
void ShowCountryFlag(Image& flag, Country country);

} // namespace Crashmoor
