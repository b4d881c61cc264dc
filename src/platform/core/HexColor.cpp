/*
 * Turns hexadecimal colour text into a Color, rejecting bad digits first and choosing the form by
 * length afterwards.
 */
#include "platform/core/HexColor.h"

namespace Crashmoor {
namespace {
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view hex = text.substr(1);
    // Checking each digit up front means the lambdas below never compute with the -1 of an invalid
    // one.
    for (char c : hex)
        if (HexDigitValue(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<float>(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1])) / 255.0f; };
    if (hex.size() == 3) {
        // Times 17 repeats a digit: 8 becomes 136, which is 0x88.
        auto one = [&](size_t i) { return static_cast<float>(HexDigitValue(hex[i]) * 17) / 255.0f; };
        return Color(one(0), one(1), one(2), 1.0f);
    }
    if (hex.size() == 6) return Color(pair(0), pair(2), pair(4), 1.0f);
    if (hex.size() == 8) return Color(pair(0), pair(2), pair(4), pair(6));
    return std::nullopt;
}

} // namespace Crashmoor
