#pragma once
// Image: a coloured sprite filling its rectangle, optionally only partly (health bars,
// timers, cool-downs).
//
// `_sprite` names one of the atlas's built-in sprites (UiAtlas.h: "white", "circle",
// "ring", "rounded", "soft"). `_fillMethod` None draws it whole; Horizontal draws the left
// `_fillAmount` of it (from the right with `_fillOrigin` 1); Vertical the bottom part (top
// with origin 1); Radial360 a pie slice of `_fillAmount` × 360 degrees starting at the top
// and turning clockwise (counter-clockwise with origin 1). Fill amounts are clamped to
// [0, 1]. Content: { "type": "Image", "fields": { "_color": "#FFD500", "_sprite": "rounded" } }

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace Crashmoor {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, std::string_view> entries[] = {{FillMethod::None, "None"},
                                                                          {FillMethod::Horizontal, "Horizontal"},
                                                                          {FillMethod::Vertical, "Vertical"},
                                                                          {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }

    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    static void Describe(Fields<Image>& f);

private:
    std::string _sprite = "white";
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
};

} // namespace Crashmoor
