#pragma once
// UiAtlas: the one texture the whole UI draws from — the glyphs of the game's font and the
// built-in sprites — so the UI is one batch.
//
// Built on first use (never headless, where nothing is drawn): DejaVu Sans Bold from the
// system's font folder (the Debian package fonts-dejavu-core), Latin-1 packed at 64 px with
// stb_truetype, and the sprites "white" (a solid square), "circle" (a disc), "ring" (a
// circle's outline), "rounded" (a square with round corners) and "soft" (a disc fading to
// its edge). Glyphs are white with coverage in alpha, so a vertex colour tints them.
// Characters outside Latin-1 draw as '?'. Without the font the UI still draws, with no text,
// after one log line. Application-wide; main thread only.

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

namespace Crashmoor {

struct GlyphQuad {
    Vector2 min, max;     // pixels at the packed size, relative to the pen, y up
    Vector2 uvMin, uvMax;
    float advance = 0.0f;
};

class UiAtlas {
public:
    static constexpr float PACKED_SIZE = 64.0f;
    static UiAtlas& Instance();

    const Texture2D& Texture();
    // What is wrong with a sprite name authored in content ("" when it is a built-in sprite).
    static std::string SpriteProblem(const std::string& name);
    // UV rectangle of a built-in sprite ("white" for unknown names).
    void SpriteUv(const std::string& name, Vector2& uvMin, Vector2& uvMax);
    bool Glyph(uint32_t codepoint, GlyphQuad& out);
    float Ascent() { Build(); return _ascent; }
    float LineHeight() { Build(); return _lineHeight; }
    bool HasFont() { Build(); return _hasFont; }

private:
    void Build();
    std::shared_ptr<Texture2D> _texture;
    bool _built = false;
    bool _hasFont = false;
    float _ascent = 48.0f;
    float _lineHeight = 76.0f;
    struct Packed;
    std::shared_ptr<Packed> _packed;
};

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes read as '?'.
uint32_t NextCodepoint(const std::string& text, size_t& i);

} // namespace Crashmoor
