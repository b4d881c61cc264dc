/*
 * Draws a panel as up to four quads around a padded hole and lets pointers through that hole;
 * drawing and hit testing both take it from HoleRect.
 */
#include "platform/ui/HoleMask.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAtlas.h"

namespace Crashmoor {

void HoleMask::Describe(Fields<HoleMask>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _hole);
    CM_FIELD(f, _padding);
}

UiRect HoleMask::HoleRect() const {
    const RectTransform* hole = _hole.Get();
    if (!hole) return UiRect{};
    UiRect r = hole->Rect();
    // Padding is in reference pixels, so _scale converts it to screen pixels.
    r.min -= Vector2(_padding * _scale);
    r.max += Vector2(_padding * _scale);
    return r;
}

void HoleMask::Build(UiMesh& mesh, const UiRect& rect, float alpha) {
    Color c = _color;
    c.a *= alpha;
    Vector2 uv0, uv1;
    UiAtlas::Instance().SpriteUv("white", uv0, uv1);
    const RectTransform* hole = _hole.Get();
    if (!hole) {
        mesh.Quad(rect, uv0, uv1, c);
        return;
    }
    UiRect h = HoleRect();
    // Clamping keeps the bands inside the panel when the hole sticks out of it; bands flattened to
    // nothing are dropped by Quad.
    h.min = glm::clamp(h.min, rect.min, rect.max);
    h.max = glm::clamp(h.max, rect.min, rect.max);
    // Four bands around the hole: below, above, left and right of it.
    mesh.Quad(UiRect{rect.min, Vector2(rect.max.x, h.min.y)}, uv0, uv1, c);
    mesh.Quad(UiRect{Vector2(rect.min.x, h.max.y), rect.max}, uv0, uv1, c);
    // The side bands span only the hole's height, so the translucent bands do not overlap and
    // darken twice.
    mesh.Quad(UiRect{Vector2(rect.min.x, h.min.y), Vector2(h.min.x, h.max.y)}, uv0, uv1, c);
    mesh.Quad(UiRect{Vector2(h.max.x, h.min.y), Vector2(rect.max.x, h.max.y)}, uv0, uv1, c);
}

bool HoleMask::HitTest(const UiRect& rect, const Vector2& p) const {
    if (!rect.Contains(p)) return false;
    return !(_hole.Get() && HoleRect().Contains(p));
}

} // namespace Crashmoor
