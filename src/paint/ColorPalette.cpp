/*
 * Draws a random paint colour from an authored list and gives opaque white when the list has no
 * entries.
 */
#include "paint/ColorPalette.h"

#include "platform/app/Random.h"

namespace Crashmoor {

void ColorPalette::Describe(Fields<ColorPalette>& f) { CM_FIELD(f, _palette).NotEmpty(); }

Color ColorPalette::GetColor() const {
    if (_palette.empty()) return Color{1.0f, 1.0f, 1.0f, 1.0f};
    return _palette[static_cast<size_t>(Random::Range(0, static_cast<int>(_palette.size())))];
}

} // namespace Crashmoor
