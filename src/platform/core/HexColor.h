#pragma once
// Colours written as hexadecimal text: "#RGB", "#RRGGBB" or "#RRGGBBAA" (either case), each
// channel 0 .. 255 mapped onto 0 .. 1; "#RGB" repeats each digit ("#F80" is "#FF8800"). The
// alpha of the shorter forms is 1. Used by content fields and by the text markup.

#include "platform/core/Math.h"

#include <optional>
#include <string_view>

namespace Crashmoor {

// The colour of `text`, or none when it is not one of the forms above.
std::optional<Color> ParseHexColor(std::string_view text);

} // namespace Crashmoor
