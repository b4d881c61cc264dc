#include "uikit/CountryFlagSwatch.h"

#include "platform/ui/Image.h"
#include "uikit/FlagImage.h"

#include <array>

namespace Crashmoor {
namespace {

constexpr Color Rgb(int r, int g, int b) { return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f); }

// Indexed by the country's number.
const std::array<Color, 20> SWATCHES = {
    Rgb(140, 140, 140), // Undefined
    Rgb(222, 41, 16),   // China
    Rgb(0, 85, 164),    // France
    Rgb(255, 206, 0),   // Germany
    Rgb(13, 94, 175),   // Greece
    Rgb(0, 146, 70),    // Italy
    Rgb(245, 245, 245), // Japan
    Rgb(255, 120, 0),   // Netherlands
    Rgb(220, 20, 60),   // Poland
    Rgb(252, 209, 22),  // Romania
    Rgb(57, 80, 180),   // Russia
    Rgb(205, 46, 58),   // SouthKorea
    Rgb(241, 191, 0),   // Spain
    Rgb(0, 106, 167),   // Sweden
    Rgb(254, 0, 0),     // Taiwan
    Rgb(45, 42, 74),    // Thailand
    Rgb(227, 10, 23),   // Turkey
    Rgb(1, 33, 105),    // UK_USA
    Rgb(0, 87, 183),    // Ukraine
    Rgb(218, 37, 29),   // Vietnam
};

} // namespace

Color CountryFlagSwatch(Country country) {
    const auto i = static_cast<size_t>(country);
    return i < SWATCHES.size() ? SWATCHES[i] : SWATCHES[0];
}

void ShowCountryFlag(Image& flag, Country country) {
    // A row with a drawn flag shows it over a clear swatch; a plain row keeps the colour.
    if (auto* drawn = flag.GetComponent<FlagImage>()) {
        drawn->SetCountry(country);
        flag.SetColor(Color(0.0f));
        return;
    }
    flag.SetColor(CountryFlagSwatch(country));
}

} // namespace Crashmoor
