#pragma once
// Image: a coloured sprite filling its rectangle, optionally only partly (health bars,
// timers, cool-downs).
//
// What it shows: `_sprite` names one of the UI atlas's built-in sprites (UiAtlas.h:
// "white", "circle", "ring", "rounded", "soft"), unless `_texture` names a picture by
// resource path (platform/render/TextureLibrary.h: "Textures/CountryFlags/Norland") or
// code gives it one
// with SetTexture; then `_region` picks the sprite out of that texture, in its pixels
// (x, y from the bottom-left, width, height; a zero size means the whole texture), so one
// sprite sheet serves many images. The colour tints the picture (white shows it as it is).
// With `_preserveAspect` the sprite keeps its proportions, as large as fits, centred in the
// rectangle. A texture path that does not load draws the plain atlas sprite instead.
// `_fillMethod` None draws it whole; Horizontal draws the left
// `_fillAmount` of it (from the right with `_fillOrigin` 1); Vertical the bottom part (top
// with origin 1); Radial360 a pie slice of `_fillAmount` × 360 degrees starting at the top
// and turning clockwise (counter-clockwise with origin 1). Fill amounts are clamped to
// [0, 1]. Content: { "type": "Image", "fields": { "_color": "#FFD500", "_sprite": "rounded" } }
//   { "type": "Image", "fields": { "_texture": "Textures/Hud/Icons", "_region": [64, 0, 64, 64] } }

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

#include <memory>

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
    const std::string& TexturePath() const { return _texture; }
    // A picture by resource path ("" returns to the atlas sprite).
    void SetTexturePath(std::string path);
    // A code-made picture (null returns to the atlas sprite).
    void SetTexture(std::shared_ptr<Texture2D> texture);
    // The picture drawn, loading `_texture` on first use; null for an atlas sprite.
    const std::shared_ptr<Texture2D>& GetTexture();
    const Vector4& Region() const { return _region; }
    void SetRegion(const Vector4& pixels) { _region = pixels; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool keep) { _preserveAspect = keep; }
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
    std::string _texture;
    Vector4 _region{0.0f};
    bool _preserveAspect = false;
    std::shared_ptr<Texture2D> _loaded;
    bool _textureResolved = false;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
};

} // namespace Crashmoor
