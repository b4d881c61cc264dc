#include "platform/ui/Text.h"

#include "platform/render/Texture2D.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/TextMarkup.h"
#include "platform/ui/UiAtlas.h"

#include <algorithm>

namespace Crashmoor {

void Text::Describe(Fields<Text>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _text);
    CM_FIELD(f, _fontSize);
    CM_FIELD(f, _alignment);
    CM_FIELD(f, _shadow);
    CM_FIELD(f, _wordWrap);
}

namespace {
float LineWidth(UiAtlas& atlas, const std::string& line, float scale) {
    float w = 0.0f;
    GlyphQuad g;
    // NextCodepoint moves i forward itself, so the loop has no increment.
    for (size_t i = 0; i < line.size();)
        if (atlas.Glyph(NextCodepoint(line, i), g)) w += g.advance * scale;
    return w;
}
} // namespace

float Text::MeasureWidth(const std::string& text, float pixelHeight) {
    UiAtlas& atlas = UiAtlas::Instance();
    const float scale = pixelHeight / atlas.LineHeight();
    // Tags are removed first so that they add no width.
    const std::string plain = TextMarkup::PlainText(text);
    float widest = 0.0f;
    size_t start = 0;
    while (start <= plain.size()) {
        // Without a further '\n' the end is the text's size, and start then passes it and stops
        // the loop: "ab\ncd" measures 0 to 2 and 3 to 5.
        const size_t end = std::min(plain.find('\n', start), plain.size());
        widest = std::max(widest, LineWidth(atlas, plain.substr(start, end - start), scale));
        start = end + 1;
    }
    return widest;
}

std::vector<TextLine> Text::Layout(const std::string& text, float pixelHeight, float maxWidth, const Color& color) {
    std::vector<TextLine> lines;
    Layout(text, pixelHeight, maxWidth, color, lines);
    return lines;
}

void Text::Layout(const std::string& text, float pixelHeight, float maxWidth, const Color& color, std::vector<TextLine>& lines) {
    UiAtlas& atlas = UiAtlas::Instance();
    const float scale = pixelHeight / atlas.LineHeight();
    auto advance = [&atlas, scale](uint32_t cp) {
        GlyphQuad g;
        return atlas.Glyph(cp, g) ? g.advance * scale : 0.0f;
    };
    static std::vector<TextRun> runs; // main thread only
    TextMarkup::Parse(text, color, runs);
    TextLayout::Lines(runs, maxWidth, advance, lines);
}

void Text::Draw(UiMesh& mesh, const std::string& text, const UiRect& rect, float pixelHeight, TextAnchor alignment,
                const Color& color, bool shadow, bool wrap) {
    UiAtlas& atlas = UiAtlas::Instance();
    if (!atlas.HasFont() || text.empty() || color.a <= 0.0f) return;
    DrawLines(mesh, Layout(text, pixelHeight, wrap ? rect.Size().x : 0.0f, color), rect, pixelHeight, alignment, color, shadow);
}

void Text::DrawLines(UiMesh& mesh, const std::vector<TextLine>& lines, const UiRect& rect, float pixelHeight, TextAnchor alignment,
                     const Color& color, bool shadow) {
    UiAtlas& atlas = UiAtlas::Instance();
    mesh.SetTexture(nullptr);
    const float scale = pixelHeight / atlas.LineHeight();
    const int a = static_cast<int>(alignment);
    const int h = a % 3, v = a / 3; // 0 left/top, 1 centre, 2 right/bottom
    const float lineHeight = atlas.LineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = v == 0 ? rect.max.y : v == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
    const float shadowOffset = std::max(1.0f, pixelHeight * 0.06f);
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        float lineTop = top;
        for (const TextLine& line : lines) {
            // The line's width at this size, summed as the layout sums it (the lines of an
            // unwrapped text are laid out at another size).
            float width = 0.0f;
            GlyphQuad glyph;
            for (const TextRun& run : line.runs)
                for (size_t i = 0; i < run.text.size();)
                    if (atlas.Glyph(NextCodepoint(run.text, i), glyph)) width += glyph.advance * scale;
            float x = h == 0 ? rect.min.x : h == 1 ? rect.Center().x - width * 0.5f : rect.max.x - width;
            const float baseline = lineTop - atlas.Ascent() * scale;
            for (const TextRun& p : line.runs) {
                const Color& runColor = p.color == BASE_COLOR ? color : p.color;
                Color c = pass == 0 ? Color(0.0f, 0.0f, 0.0f, runColor.a * 0.55f) : runColor;
                const Vector2 offset = pass == 0 ? Vector2(shadowOffset, -shadowOffset) : Vector2(0.0f);
                GlyphQuad g;
                for (size_t i = 0; i < p.text.size();) {
                    if (!atlas.Glyph(NextCodepoint(p.text, i), g)) continue;
                    UiRect q{Vector2(x, baseline) + g.min * scale + offset, Vector2(x, baseline) + g.max * scale + offset};
                    mesh.Quad(q, g.uvMin, g.uvMax, c);
                    x += g.advance * scale;
                }
            }
            lineTop -= lineHeight;
        }
    }
}

void Text::Build(UiMesh& mesh, const UiRect& rect, float alpha) {
    Color c = _color;
    c.a *= alpha;
    if (!UiAtlas::Instance().HasFont() || _text.empty() || c.a <= 0.0f) return;
    // Laid out again only when what the lines depend on changed: most texts stay the same
    // for many frames. The runs in the text's own colour are laid out in BASE_COLOR and drawn
    // in the colour of the frame, so a fade lays out nothing; where the lines break depends
    // on the size only when they wrap, so a marker's name growing as its car nears lays out
    // nothing either. A new layout reuses the last one's strings.
    const float pixelHeight = _fontSize * _scale;
    const float maxWidth = _wordWrap ? rect.Size().x : 0.0f;
    const float layoutHeight = _wordWrap ? pixelHeight : UiAtlas::Instance().LineHeight();
    if (_lines.empty() || _laidOutText != _text || _laidOutHeight != layoutHeight || _laidOutWidth != maxWidth) {
        Layout(_text, layoutHeight, maxWidth, BASE_COLOR, _lines);
        if (_laidOutText.capacity() < TextMarkup::RUN_ROOM) _laidOutText.reserve(TextMarkup::RUN_ROOM);
        _laidOutText.assign(_text);
        _laidOutHeight = layoutHeight;
        _laidOutWidth = maxWidth;
    }
    DrawLines(mesh, _lines, rect, pixelHeight, _alignment, c, _shadow);
}

} // namespace Crashmoor
