/*
 * Paints the sprites and the packed font into one texture on the first call that needs it, then
 * answers lookups into it. The accessors go through Build, which does its work once, so callers
 * need no set-up order. Sprites sit in the low rows and glyphs in the high ones, and SpriteUv and
 * Glyph repeat the placement arithmetic of Build, so a change of layout has to be made on both
 * sides.
 */
#include "platform/ui/UiAtlas.h"

#include "platform/core/Log.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace Crashmoor {
namespace {
constexpr int ATLAS = 1024;
constexpr int FONT_ROWS = 640; // the glyphs' part of the atlas, from the top
constexpr int FIRST_CHAR = 32, CHAR_COUNT = 224;
constexpr int SPRITE = 64;
// The position in this list is the sprite's index: Build picks the shape by it and SpriteUv the
// column, so order and count must match both.
const char* const SPRITES[] = {"white", "circle", "ring", "rounded", "soft"};

std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// Defined here so that the header needs no stb types.
struct UiAtlas::Packed {
    stbtt_packedchar chars[CHAR_COUNT];
};

UiAtlas& UiAtlas::Instance() {
    static UiAtlas atlas;
    return atlas;
}

// Needs i < s.size() and consumes at least one byte, so loops over a string end. A byte that
// breaks a sequence is not consumed and is decoded by itself next. For C3 A9 the lead byte gives 3
// and the result is 3 << 6 | 0x29 = 0xE9.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void UiAtlas::Build() {
    if (_built) return;
    // Set before the work, so a missing font is looked for and logged once, not at each lookup.
    _built = true;
    _texture = std::make_shared<Texture2D>(ATLAS, ATLAS, Color(1.0f, 1.0f, 1.0f, 0.0f));
    std::vector<uint8_t>& rgba = _texture->MutableRgba();
    // Sprites along the bottom row of the atlas (texture rows count from the bottom).
    for (int s = 0; s < 5; ++s) {
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x) {
                // Pixel centres are mapped to -1 .. 1, so the first column lies at -0.984 and the
                // shapes are symmetric.
                const float fx = (static_cast<float>(x) + 0.5f) / SPRITE * 2.0f - 1.0f;
                const float fy = (static_cast<float>(y) + 0.5f) / SPRITE * 2.0f - 1.0f;
                const float d = std::sqrt(fx * fx + fy * fy);
                const float edge = 2.0f / SPRITE; // one pixel, for smooth edges
                float a = 1.0f;
                if (s == 1) a = std::clamp((1.0f - d) / edge, 0.0f, 1.0f);
                // The disc's outer edge times an inner cut-out: alpha is 0 up to 0.78 of the
                // radius and full from about 0.81.
                if (s == 2) a = std::clamp((1.0f - d) / edge, 0.0f, 1.0f) * std::clamp((d - 0.78f) / edge, 0.0f, 1.0f);
                if (s == 3) {
                    const float r = 0.35f;
                    // Distance past the inner square of half-width 0.65. Along a straight side one
                    // of the two is 0, so the rounding affects the corners alone.
                    const float qx = std::max(std::fabs(fx) - (1.0f - r), 0.0f), qy = std::max(std::fabs(fy) - (1.0f - r), 0.0f);
                    a = std::clamp((r - std::sqrt(qx * qx + qy * qy)) / edge, 0.0f, 1.0f);
                }
                if (s == 4) a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Sprites are 68 pixels apart with a 2-pixel transparent margin on each side,
                // which separates neighbours when the texture is sampled; sprite 2 starts at
                // column 138.
                uint8_t* p = &rgba[(static_cast<size_t>(y + 2) * ATLAS + (s * (SPRITE + 4) + 2 + x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
    }
    const char* fonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    std::vector<unsigned char> ttf;
    for (const char* f : fonts) {
        ttf = ReadFile(f);
        if (!ttf.empty()) break;
    }
    // The default ascent and line height stay in place here, so text measuring still divides by a
    // nonzero height.
    if (ttf.empty()) {
        Log::Warning("no UI font found (install fonts-dejavu-core): texts are not drawn");
        _texture->Apply();
        return;
    }
    std::vector<unsigned char> alpha(static_cast<size_t>(ATLAS) * FONT_ROWS, 0);
    _packed = std::make_shared<Packed>();
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), ATLAS, FONT_ROWS, 0, 2, nullptr)) {
        Log::Warning("the UI font cannot be packed: texts are not drawn");
        return;
    }
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, PACKED_SIZE, FIRST_CHAR, CHAR_COUNT, _packed->chars);
    stbtt_PackEnd(&pc);
    if (!ok) {
        Log::Warning("the UI font does not fit its atlas: some characters are missing");
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf.data(), 0)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // Must use the size the glyphs were packed at, or lines and glyphs would scale
        // differently. stb gives descent as a negative number, so subtracting it below adds to the
        // height.
        const float scale = stbtt_ScaleForPixelHeight(&info, PACKED_SIZE);
        _ascent = static_cast<float>(ascent) * scale;
        _lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    }
    // The packer writes rows from the top; the atlas texture counts rows from the bottom.
    for (int y = 0; y < FONT_ROWS; ++y)
        for (int x = 0; x < ATLAS; ++x) {
            // Packer row 0 lands in texture row 1023 and row 639 in row 384, clear of the sprites,
            // which end at row 65.
            uint8_t* p = &rgba[(static_cast<size_t>(ATLAS - 1 - y) * ATLAS + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(y) * ATLAS + x];
        }
    // Glyph relies on this flag to know that _packed is filled.
    _hasFont = true;
    _texture->Apply();
}

const Texture2D& UiAtlas::Texture() {
    Build();
    return *_texture;
}

std::string UiAtlas::SpriteProblem(const std::string& name) {
    for (const char* sprite : SPRITES)
        if (name == sprite) return "";
    return "no sprite named \"" + Log::Printable(name) + "\" (white, circle, ring, rounded or soft)";
}

void UiAtlas::SpriteUv(const std::string& name, Vector2& uvMin, Vector2& uvMax) {
    int index = 0;
    for (int s = 0; s < 5; ++s)
        if (name == SPRITES[s]) index = s;
    const float x0 = static_cast<float>(index * (SPRITE + 4) + 2), y0 = 2.0f;
    const float inset = index == 0 ? 8.0f : 0.0f; // the solid square samples its middle only
    uvMin = Vector2(x0 + inset, y0 + inset) / static_cast<float>(ATLAS);
    uvMax = Vector2(x0 + SPRITE - inset, y0 + SPRITE - inset) / static_cast<float>(ATLAS);
}

bool UiAtlas::Glyph(uint32_t cp, GlyphQuad& out) {
    Build();
    if (!_hasFont) return false;
    // The fallback '?' is itself within the packed range, so the index below stays in bounds.
    if (cp < FIRST_CHAR || cp >= FIRST_CHAR + CHAR_COUNT) cp = '?';
    const stbtt_packedchar& c = _packed->chars[cp - FIRST_CHAR];
    // Packed boxes are y-down from the baseline; ours are y-up.
    out.min = Vector2(c.xoff, -c.yoff2);
    out.max = Vector2(c.xoff2, -c.yoff);
    // The vertical flip swaps the edges: a box at packer rows 10 to 50 spans texture rows 974 to
    // 1014, so y1 gives the minimum.
    out.uvMin = Vector2(static_cast<float>(c.x0) / ATLAS, static_cast<float>(ATLAS - c.y1) / ATLAS);
    out.uvMax = Vector2(static_cast<float>(c.x1) / ATLAS, static_cast<float>(ATLAS - c.y0) / ATLAS);
    out.advance = c.xadvance;
    return true;
}

} // namespace Crashmoor
