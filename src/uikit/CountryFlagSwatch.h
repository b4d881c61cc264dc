#pragma once
// The flag of a country on a standings row. A row whose flag object carries a FlagImage shows
// the drawn flag (the row's flag image turns clear behind it); a row without one shows a swatch
// of the country's main colour, one distinct colour for each of the twenty countries (grey for
// Undefined), so rows stay told apart at a glance.

#include "platform/core/Math.h"
#include "progress/Country.h"

namespace Crashmoor {

class Image;

Color CountryFlagSwatch(Country country);
void ShowCountryFlag(Image& flag, Country country);

} // namespace Crashmoor
