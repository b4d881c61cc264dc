#pragma once
// Text: a line or a few lines of text in the game's font, with inline colour markup
// (TextMarkup.h: "<#FFD500>+120</color>").
//
// `_fontSize` is the height of a line in reference pixels (the canvas scales it). Lines
// break at '\n'; with `_wordWrap` they also break between words so that every line fits
// the rectangle's width (TextLayout.h; colours carry across the breaks), otherwise a long
// line runs past the rectangle's sides. `_alignment` places the block in the rectangle
// horizontally (Left, Center, Right) and vertically (Top, Middle, Bottom); a block taller
// than the rectangle overflows it, evenly for Middle. `_shadow` draws a dark copy under it,
// offset down and right, so white text reads over a bright arena. Not a pointer target
// unless `_raycastTarget` is set. Content:
//   { "type": "Text", "fields": { "_text": "PAUSED", "_fontSize": 64, "_alignment": "Center" } }

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Crashmoor {

enum class TextAnchor : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, std::string_view> entries[] = {
        {TextAnchor::TopLeft, "TopLeft"}, {TextAnchor::Top, "Top"},       {TextAnchor::TopRight, "TopRight"},
        {TextAnchor::Left, "Left"},       {TextAnchor::Center, "Center"}, {TextAnchor::Right, "Right"},
        {TextAnchor::BottomLeft, "BottomLeft"}, {TextAnchor::Bottom, "Bottom"}, {TextAnchor::BottomRight, "BottomRight"}};
};

class Text : public Graphic {
public:
    Text() { _raycastTarget = false; }
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Copies `text` into the text's own storage, which keeps room for at least 32 bytes, so
    // a label changed at every hit (announcements, names) allocates nothing once it is made.
    void AssignText(std::string_view text) {
        if (_text.capacity() < 32) _text.reserve(32);
        _text.assign(text);
    }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    void SetShadow(bool shadow) { _shadow = shadow; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { _wordWrap = wrap; }
    // Screen pixels per reference pixel, set by the layout.
    void SetScale(float scale) { _scale = scale; }

    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    // Draws `text` (with markup) in `rect`, wrapped to its width when `wrap` is set; the
    // overlay and other code-made texts use it.
    static void Draw(UiMesh& mesh, const std::string& text, const UiRect& rect, float pixelHeight, TextAnchor alignment,
                     const Color& color, bool shadow, bool wrap = false);
    // Width in pixels of the widest line of `text` (markup removed) at `pixelHeight`.
    static float MeasureWidth(const std::string& text, float pixelHeight);
    // The lines `text` is drawn in at `pixelHeight`, wrapped to `maxWidth` pixels when it
    // is above 0 (needs the font: no lines' widths without it).
    static std::vector<TextLine> Layout(const std::string& text, float pixelHeight, float maxWidth, const Color& color);
    // The same into `lines`, reusing what they hold (main thread only).
    static void Layout(const std::string& text, float pixelHeight, float maxWidth, const Color& color, std::vector<TextLine>& lines);

    static void Describe(Fields<Text>& f);

private:
    // Runs of this colour (no colour markup gives one) are drawn in `color`.
    static constexpr Color BASE_COLOR{-1.0f};
    static void DrawLines(UiMesh& mesh, const std::vector<TextLine>& lines, const UiRect& rect, float pixelHeight,
                          TextAnchor alignment, const Color& color, bool shadow);

    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::Center;
    bool _shadow = true;
    bool _wordWrap = false;
    float _scale = 1.0f;
    // The last layout and what it was made from.
    std::vector<TextLine> _lines;
    std::string _laidOutText;
    float _laidOutHeight = 0.0f;
    float _laidOutWidth = 0.0f;
};

} // namespace Crashmoor
