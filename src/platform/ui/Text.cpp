/*
 * Measures, breaks and draws text with the atlas font, turning glyph units into pixels by the
 * factor pixelHeight / LineHeight. Draw gets lines of coloured runs from Layout, places the block
 * by its alignment and moves a pen along each baseline. Characters without a glyph take no width
 * in either step, so the measured lines match the drawn ones.
 */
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
    UiAtlas& atlas = UiAtlas::Instance();
    const float scale = pixelHeight / atlas.LineHeight();
    auto advance = [&atlas, scale](uint32_t cp) {
        GlyphQuad g;
        return atlas.Glyph(cp, g) ? g.advance * scale : 0.0f;
    };
    return TextLayout::Lines(TextMarkup::Parse(text, color), maxWidth, advance);
}

void Text::Draw(UiMesh& mesh, const std::string& text, const UiRect& rect, float pixelHeight, TextAnchor alignment,
                const Color& color, bool shadow, bool wrap) {
    UiAtlas& atlas = UiAtlas::Instance();
    if (!atlas.HasFont() || text.empty() || color.a <= 0.0f) return;
    mesh.SetTexture(nullptr);
    const float scale = pixelHeight / atlas.LineHeight();
    const std::vector<TextLine> lines = Layout(text, pixelHeight, wrap ? rect.Size().x : 0.0f, color);
    const int a = static_cast<int>(alignment);
    // Relies on TextAnchor listing its values row by row: Right is 5, so h is 2 and v is 1.
    const int h = a % 3, v = a / 3; // 0 left/top, 1 centre, 2 right/bottom
    const float lineHeight = atlas.LineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // y grows upwards, and lines are placed from the top down. In a rectangle from 0 to 100, a
    // block 80 high starts at 90 for the middle row and at 80 for the bottom.
    float top = v == 0 ? rect.max.y : v == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
    const float shadowOffset = std::max(1.0f, pixelHeight * 0.06f);
    // The whole shadow pass comes before the text pass, so no shadow covers a neighbouring letter.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        float lineTop = top;
        for (const TextLine& line : lines) {
            float x = h == 0 ? rect.min.x : h == 1 ? rect.Center().x - line.width * 0.5f : rect.max.x - line.width;
            // Glyph boxes are relative to the baseline, which lies one ascent below the line's
            // top.
            const float baseline = lineTop - atlas.Ascent() * scale;
            for (const TextRun& p : line.runs) {
                Color c = pass == 0 ? Color(0.0f, 0.0f, 0.0f, p.color.a * 0.55f) : p.color;
                const Vector2 offset = pass == 0 ? Vector2(shadowOffset, -shadowOffset) : Vector2(0.0f);
                GlyphQuad g;
                for (size_t i = 0; i < p.text.size();) {
                    // The index has already moved on, so skipping here cannot loop forever, and
                    // the pen stays put as Layout assumed.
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
    // _fontSize is in reference pixels; _scale turns it into screen pixels.
    Draw(mesh, _text, rect, _fontSize * _scale, _alignment, c, _shadow, _wordWrap);
}

} // namespace Crashmoor
