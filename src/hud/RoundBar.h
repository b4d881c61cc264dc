#pragma once
// RoundBar: a filled UI image used as a bar (health bars, the jump charge bar). The bar's
// value 0..1 maps onto the part of the image's fill between its two borders, so a bar drawn
// inside a frame or along an arc can start and end where its art does.
//
// A value type held by the components that show a bar; its image is editor-set and may be
// missing, in which case the bar reads as empty and transparent and ignores writes.
// Content: { "_image": <Image reference>, "_leftBorder": 0.0, "_rightBorder": 1.0 }

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Image;

class RoundBar {
public:
    RoundBar() = default;
    RoundBar(Ref<Image> image, float leftBorder, float rightBorder)
        : _image(std::move(image)), _leftBorder(leftBorder), _rightBorder(rightBorder) {}

    // The image's fill (0 without an image). Setting v (clamped to 0..1) fills the image to
    // lerp(left border, right border, v).
    float FillAmount() const;
    void SetFillAmount(float value);

    // The image's colour (transparent without an image).
    Color GetColor() const;
    void SetColor(const Color& color);

    static void Describe(Fields<RoundBar>& f);

private:
    Ref<Image> _image;
    float _leftBorder = 0.0f;
    float _rightBorder = 1.0f;
};

} // namespace Crashmoor
