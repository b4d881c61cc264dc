#pragma once
// ColorPalette: an authored list of colours from which the game draws random paint colours
// (through GameSettings::GetAllowedColor).

#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"

#include <vector>

namespace Crashmoor {

class ColorPalette : public DataAsset {
public:
    // A uniformly random entry (drawn from the global Random); white when the list is empty.
    Color GetColor() const;

    static void Describe(Fields<ColorPalette>& f);

    std::vector<Color> _palette;
};

} // namespace Crashmoor
