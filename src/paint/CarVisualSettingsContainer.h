#pragma once
// CarVisualSettingsContainer: a car's paint as a plain value — whether it uses a base and a
// detail texture, which ones, their two colours and which exhaust-pipe arrangement the
// model shows. Paint assets (CarVisualSettings) hand out copies of it; the player's paint
// and each model's own paint are saved as its text form.
//
// The text form is exactly 13 code units, one per value, no separator:
//   0, 1   UseMainTexture, UseDetailTexture: '1' when true, '0' when false
//   2, 3   MainTextureIndex, DetailTextureIndex: index + 100 (so -1 is 'c', 0 'd', 1 'e')
//   4..7   MainTextureColor r, g, b, a: byte + 1 (1..256)
//   8..11  DetailTextureColor r, g, b, a: byte + 1
//   12     PipesSchemeIndex: index + 1
// A colour channel's byte is the channel clamped to [0, 1] times 255, rounded to nearest
// with halves to even. The units are Unicode code points below 0x10000; the preference
// store keeps strings as UTF-8, so Encode returns the UTF-8 bytes of those 13 code points.
// Decoding reads any unit but '1' in positions 0 and 1 as false. A text that is not valid
// UTF-8, is not exactly 13 units long, or holds a colour unit outside 1..256, decodes to
// DefaultPlayerView() with a log line: saved paint never breaks the game.

#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Crashmoor {

class Texture2D;

struct CarVisualSettingsContainer {
    static constexpr char END_VALUE_SYMBOL = ';';
    static constexpr size_t TEXT_LENGTH = 13;
    // Offsets added to the indices in the text form.
    static constexpr int32_t TEXTURE_INDEX_OFFSET = 100;
    static constexpr int32_t PIPES_INDEX_OFFSET = 1;
    // Largest unit Encode writes for an index: the last code point below the UTF-16
    // surrogate range, so every index unit is one valid character.
    static constexpr uint32_t MAX_INDEX_UNIT = 0xD7FF;

    using CodeUnits = std::array<uint32_t, TEXT_LENGTH>;

    bool UseMainTexture = false;
    bool UseDetailTexture = false;
    int32_t MainTextureIndex = -1;   // -1: no base texture
    int32_t DetailTextureIndex = -1; // -1: the empty detail texture
    Color MainTextureColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color DetailTextureColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t PipesSchemeIndex = 0;

    // The player's paint while nothing is saved: red over the first base and detail
    // textures, white detail colour, the first pipes arrangement.
    static CarVisualSettingsContainer DefaultPlayerView();

    // The base map: none when MainTextureIndex < 0, else PaintTextures::GetBaseMap.
    std::shared_ptr<Texture2D> MainTexture() const;
    // The detail map: the empty map when DetailTextureIndex < 0, else GetDetailMap.
    std::shared_ptr<Texture2D> DetailTexture() const;

    // The text form (UTF-8 bytes of the 13 code units).
    std::string Encode() const;
    static CarVisualSettingsContainer Decode(std::string_view data);

    // The 13 code units of the text form. Indices that do not fit one unit are clamped
    // into 0..MAX_INDEX_UNIT (the game never paints with such indices).
    CodeUnits ToCodeUnits() const;
    // The paint of 13 code units, or none when a colour unit lies outside 1..256 or an
    // index unit is not a character below 0x10000. Index units above MAX_INDEX_UNIT read
    // as MAX_INDEX_UNIT, the largest Encode writes.
    static std::optional<CarVisualSettingsContainer> FromCodeUnits(const CodeUnits& units);

    // A colour channel as the byte the text stores (0..255).
    static uint8_t ChannelByte(float channel);

    bool operator==(const CarVisualSettingsContainer&) const = default;
};

} // namespace Crashmoor
