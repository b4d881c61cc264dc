/*
 * Turns a paint into a text of 13 code units and back. Encode runs ToCodeUnits and writes each
 * unit as UTF-8; Decode reverses this through DecodeUtf8 and FromCodeUnits, and falls back to the
 * default paint when a check fails. The layout is fixed: flags at 0 and 1, texture indices at 2
 * and 3, colours at 4 to 7 and 8 to 11, the pipes index at 12. Both directions must keep to it, or
 * paints already saved change their meaning.
 */
#include "paint/CarVisualSettingsContainer.h"

#include "paint/PaintTextures.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Crashmoor {
namespace {

constexpr uint32_t MAX_BMP = 0xFFFF;

bool IsSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Writes at most three bytes, so the code point must not exceed 0xFFFF. Example: 256 (0x100)
// becomes the bytes 0xC4 0x80.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Strict UTF-8 decoding (no overlong forms, no surrogates). Stops after `limit` code points
// so that an absurdly long text costs nothing; false when the bytes are not UTF-8.
bool DecodeUtf8(std::string_view text, std::vector<uint32_t>& out, size_t limit) {
    size_t i = 0;
    while (i < text.size()) {
        if (out.size() >= limit) return true;
        const auto b0 = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        // The smallest value this sequence length may hold. The bytes 0xC1 0x81 decode to 0x41,
        // which is below 0x80 and so is refused as overlong.
        uint32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F, extra = 1, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F, extra = 2, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07, extra = 3, min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= text.size() && extra > 0) return false; // cut short
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

uint32_t IndexUnit(int32_t index, int32_t offset) {
    // Widened to 64 bits so that an index near the int32_t limit cannot overflow when the offset
    // is added. Sums below zero are stored as 0.
    const int64_t unit = static_cast<int64_t>(index) + offset;
    return static_cast<uint32_t>(std::clamp<int64_t>(unit, 0, CarVisualSettingsContainer::MAX_INDEX_UNIT));
}

void ColourUnits(const Color& c, uint32_t* out) {
    // The added 1 keeps colour units in 1..256, so a channel of 0 never puts a NUL character into
    // the text.
    for (int i = 0; i < 4; ++i) out[i] = CarVisualSettingsContainer::ChannelByte(c[i]) + 1u;
}

bool ColourFromUnits(const uint32_t* units, Color& out) {
    for (int i = 0; i < 4; ++i) {
        // Undoes the added 1: unit 1 gives 0.0 and unit 256 gives 1.0. On failure the earlier
        // channels of out are already written, so the caller must drop the result.
        if (units[i] < 1 || units[i] > 256) return false;
        out[i] = static_cast<float>(units[i] - 1) / 255.0f;
    }
    return true;
}

} // namespace

CarVisualSettingsContainer CarVisualSettingsContainer::DefaultPlayerView() {
    CarVisualSettingsContainer view;
    view.UseMainTexture = true;
    view.UseDetailTexture = true;
    view.MainTextureIndex = 1;
    view.DetailTextureIndex = 1;
    view.MainTextureColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    view.DetailTextureColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    view.PipesSchemeIndex = 0;
    return view;
}

std::shared_ptr<Texture2D> CarVisualSettingsContainer::MainTexture() const {
    return MainTextureIndex < 0 ? nullptr : PaintTextures::GetBaseMap(MainTextureIndex);
}

std::shared_ptr<Texture2D> CarVisualSettingsContainer::DetailTexture() const {
    // A negative index gives the empty texture here, whereas MainTexture gives null. Neither
    // getter looks at the Use flags.
    return DetailTextureIndex < 0 ? PaintTextures::GetEmptyTexture() : PaintTextures::GetDetailMap(DetailTextureIndex);
}

// Channels outside 0..1 are clamped. Example: 0.5 gives 127.5, which becomes 128.
uint8_t CarVisualSettingsContainer::ChannelByte(float channel) {
    if (!(channel > 0.0f)) return 0; // also NaN
    if (channel >= 1.0f) return 255;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(static_cast<double>(channel) * 255.0));
}

CarVisualSettingsContainer::CodeUnits CarVisualSettingsContainer::ToCodeUnits() const {
    CodeUnits u{};
    u[0] = UseMainTexture ? '1' : '0';
    u[1] = UseDetailTexture ? '1' : '0';
    u[2] = IndexUnit(MainTextureIndex, TEXTURE_INDEX_OFFSET);
    u[3] = IndexUnit(DetailTextureIndex, TEXTURE_INDEX_OFFSET);
    ColourUnits(MainTextureColor, &u[4]);
    ColourUnits(DetailTextureColor, &u[8]);
    u[12] = IndexUnit(PipesSchemeIndex, PIPES_INDEX_OFFSET);
    return u;
}

std::optional<CarVisualSettingsContainer> CarVisualSettingsContainer::FromCodeUnits(const CodeUnits& u) {
    // DecodeUtf8 accepts four-byte characters, so units above 0xFFFF can arrive here and must be
    // refused.
    for (uint32_t unit : u)
        if (unit > MAX_BMP || IsSurrogate(unit)) return std::nullopt;
    CarVisualSettingsContainer c;
    // Any unit other than '1' reads as false, not as an error.
    c.UseMainTexture = u[0] == '1';
    c.UseDetailTexture = u[1] == '1';
    // Index units above what Encode writes (0xE000..0xFFFF) read as the largest it writes, so
    // a decoded paint always encodes back to a text that decodes to the same paint.
    auto index = [](uint32_t unit, int32_t offset) {
        return static_cast<int32_t>(std::min<uint32_t>(unit, MAX_INDEX_UNIT)) - offset;
    };
    c.MainTextureIndex = index(u[2], TEXTURE_INDEX_OFFSET);
    c.DetailTextureIndex = index(u[3], TEXTURE_INDEX_OFFSET);
    // Unlike an index, a colour unit out of range is not clamped: it rejects the whole paint.
    if (!ColourFromUnits(&u[4], c.MainTextureColor)) return std::nullopt;
    if (!ColourFromUnits(&u[8], c.DetailTextureColor)) return std::nullopt;
    c.PipesSchemeIndex = index(u[12], PIPES_INDEX_OFFSET);
    return c;
}

std::string CarVisualSettingsContainer::Encode() const {
    std::string out;
    out.reserve(TEXT_LENGTH * 2);
    for (uint32_t unit : ToCodeUnits()) AppendUtf8(out, unit);
    return out;
}

CarVisualSettingsContainer CarVisualSettingsContainer::Decode(std::string_view data) {
    std::vector<uint32_t> units;
    units.reserve(TEXT_LENGTH + 1);
    const char* problem = nullptr;
    // The limit is one above the expected length, so a longer text stops at 14 units and fails the
    // size test instead of passing as 13. Bytes past that point are not examined.
    if (!DecodeUtf8(data, units, TEXT_LENGTH + 1)) {
        problem = "is not valid UTF-8";
    } else if (units.size() != TEXT_LENGTH) {
        problem = units.size() < TEXT_LENGTH ? "is shorter than 13 units" : "is longer than 13 units";
    } else {
        CodeUnits fixed{};
        // The size test above guarantees that the units exactly fill the array.
        std::copy(units.begin(), units.end(), fixed.begin());
        if (auto paint = FromCodeUnits(fixed)) return *paint;
        problem = "holds a unit out of range";
    }
    Log::Warning(std::string("saved paint text ") + problem + ", using the default paint");
    return DefaultPlayerView();
}

} // namespace Crashmoor
