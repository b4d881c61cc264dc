#pragma once
// FlagDesign: a country's flag as plain geometry — stripes, crosses, discs, triangles and
// stars in a unit flag (x 0 .. 1 left to right, y 0 .. 1 bottom to top; a flag is drawn 3:2),
// painted in order. The flags are made by tools/contentgen/hud.py under
// "Textures/CountryFlags/" + the Country member name; Undefined is a neutral grey flag.
//
// Shapes: "rect" (a = lower-left corner, b = upper-right), "disc" (a = centre, b.x = radius
// as a fraction of the flag's height), "triangle" (a, b, c corners), "star" (a = centre,
// b.x = outer radius as a fraction of the height, b.y = turn in degrees).

#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"
#include "progress/Country.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

class FlagDesign : public DataAsset {
public:
    static constexpr std::string_view FOLDER = "Textures/CountryFlags/";
    static constexpr float ASPECT = 1.5f; // width over height
    static constexpr size_t COUNTRY_SLOTS = 32;

    struct Shape {
        std::string kind = "rect";
        Color color{1.0f};
        Vector2 a{0.0f};
        Vector2 b{1.0f};
        Vector2 c{0.0f};
        static void Describe(Fields<Shape>& f);
    };

    // The flag of `country` (cached by the resource loader); null when it is missing.
    static std::shared_ptr<FlagDesign> Load(Country country);

    static void Describe(Fields<FlagDesign>& f);
    std::vector<Shape> _shapes;
};

} // namespace Crashmoor
