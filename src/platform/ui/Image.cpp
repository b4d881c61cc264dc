/*
 * Turns a sprite or picture into triangles for the UI mesh. Build first settles the source area in
 * UVs and the target rectangle, then cuts both by the fill amount. The picture comes from a path,
 * loaded on first use, or from code; setting one discards the other.
 */
#include "platform/ui/Image.h"

#include "platform/render/Texture2D.h"
#include "platform/render/TextureLibrary.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

void Image::Describe(Fields<Image>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _sprite).Valid(UiAtlas::SpriteProblem);
    CM_FIELD(f, _texture).Valid(TextureLibrary::PathProblem);
    CM_FIELD(f, _region);
    CM_FIELD(f, _preserveAspect);
    CM_FIELD(f, _fillMethod);
    CM_FIELD(f, _fillAmount);
    CM_FIELD(f, _fillOrigin);
}

void Image::SetTexturePath(std::string path) {
    _texture = std::move(path);
    _loaded.reset();
    _textureResolved = false;
}

void Image::SetTexture(std::shared_ptr<Texture2D> texture) {
    _texture.clear();
    _loaded = std::move(texture);
    _textureResolved = true;
}

const std::shared_ptr<Texture2D>& Image::GetTexture() {
    if (!_textureResolved) {
        // Marked before loading, so a path that gives null is not tried again on each Build;
        // SetTexturePath clears the flag.
        _textureResolved = true;
        if (!_texture.empty()) _loaded = TextureLibrary::Load(_texture);
    }
    return _loaded;
}

void Image::Build(UiMesh& mesh, const UiRect& drawn, float alpha) {
    Color color = _color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Vector2 uv0, uv1;
    UiRect rect = drawn;
    if (const std::shared_ptr<Texture2D>& texture = GetTexture()) {
        const Vector2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        Vector2 p0(0.0f), p1 = size;
        // Region [64, 0, 64, 64] of a 256x128 texture gives UVs (0.25, 0) to (0.5, 0.5).
        if (_region.z > 0.0f && _region.w > 0.0f) {
            p0 = Vector2(_region.x, _region.y);
            p1 = p0 + Vector2(_region.z, _region.w);
        }
        uv0 = p0 / size;
        uv1 = p1 / size;
        mesh.SetTexture(texture.get());
        if (_preserveAspect) {
            const Vector2 sprite = p1 - p0, box = drawn.Size();
            // The tighter axis decides: a 64x32 sprite in a 100x100 box scales by 1.5625 to
            // 100x50.
            const float fit = std::min(box.x / sprite.x, box.y / sprite.y);
            const Vector2 half = sprite * fit * 0.5f;
            rect = UiRect{drawn.Center() - half, drawn.Center() + half};
        }
    } else {
        // The mesh keeps the last texture set, so the atlas has to be selected explicitly.
        mesh.SetTexture(nullptr);
        UiAtlas::Instance().SpriteUv(_sprite, uv0, uv1);
    }
    const float fill = Clamp01(_fillAmount);
    // A full Radial360 still goes through the fan below.
    if (_fillMethod == FillMethod::None || (fill >= 1.0f && _fillMethod != FillMethod::Radial360)) {
        mesh.Quad(rect, uv0, uv1, color);
        return;
    }
    if (fill <= 0.0f) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        UiRect r = rect;
        Vector2 a = uv0, b = uv1;
        const float size = rect.max[axis] - rect.min[axis];
        const float uvSize = uv1[axis] - uv0[axis];
        // Rectangle and UVs shrink by the same fraction, so the picture is cropped, not squeezed:
        // at 0.25, a 200-pixel width keeps 50 pixels and a quarter of the UV span.
        if (_fillOrigin == 0) {
            r.max[axis] = rect.min[axis] + size * fill;
            b[axis] = uv0[axis] + uvSize * fill;
        } else {
            r.min[axis] = rect.max[axis] - size * fill;
            a[axis] = uv1[axis] - uvSize * fill;
        }
        mesh.Quad(r, a, b, color);
        return;
    }
    // Radial: a fan from the centre, its rim on the rectangle's edge.
    const Vector2 c = rect.Center(), half = rect.Size() * 0.5f;
    const Vector2 uc = (uv0 + uv1) * 0.5f, uhalf = (uv1 - uv0) * 0.5f;
    const uint32_t rgba = PackColor(color);
    // A full turn takes 64 steps, which puts rim points exactly on the four corners; a quarter
    // takes 16.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * 64.0f)));
    const float dir = _fillOrigin == 0 ? -1.0f : 1.0f; // clockwise from the top by default
    auto rim = [&](float t) {
        const float angle = 1.5707963f + dir * t * 6.2831853f;
        Vector2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the circle out to the square: (0.707, 0.707)
        // becomes (1, 1), a corner once scaled by the half size.
        const float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m; // on the unit square
    };
    Vector2 prev = rim(0.0f);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 next = rim(fill * static_cast<float>(i) / static_cast<float>(steps));
        mesh.Triangle(c, c + prev * half, c + next * half, uc, uc + prev * uhalf, uc + next * uhalf, rgba);
        prev = next;
    }
}

} // namespace Crashmoor
