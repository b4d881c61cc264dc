/*
 * Maps a bar value onto part of an image's fill and passes its colour through, checking for a
 * missing image on the way.
 */
#include "hud/RoundBar.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"

namespace Crashmoor {

void RoundBar::Describe(Fields<RoundBar>& f) {
    CM_FIELD(f, _image);
    CM_FIELD(f, _leftBorder);
    CM_FIELD(f, _rightBorder);
}

float RoundBar::FillAmount() const { return _image ? _image->FillAmount() : 0.0f; }

void RoundBar::SetFillAmount(float value) {
    if (!_image) return;
    const float v = Clamp01(value);
    // With borders 0.2 and 0.8, a value of 0.25 fills to 0.35, and FillAmount then returns 0.35,
    // not 0.25.
    _image->SetFillAmount(_leftBorder + (_rightBorder - _leftBorder) * v);
}

Color RoundBar::GetColor() const { return _image ? _image->GetColor() : Color(0.0f, 0.0f, 0.0f, 0.0f); }

void RoundBar::SetColor(const Color& color) {
    if (_image) _image->SetColor(color);
}

} // namespace Crashmoor
