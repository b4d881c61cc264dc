/*
 * Draws a stick as three atlas quads added back to front: a dark soft backing, the ring and the
 * handle. It holds no stick position of its own; each Build reads the offset from the
 * VirtualJoystick on the same object, and without one the handle rests in the centre.
 */
#include "platform/ui/JoystickView.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/VirtualJoystick.h"

namespace Crashmoor {

void JoystickView::Describe(Fields<JoystickView>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _handleColor);
    CM_FIELD(f, _handleSize);
}

void JoystickView::Build(UiMesh& mesh, const UiRect& rect, float alpha) {
    UiAtlas& atlas = UiAtlas::Instance();
    Vector2 uv0, uv1;
    Color ring = _color;
    ring.a *= alpha;
    // The shorter side keeps the ring round: a 300 x 200 rectangle gets a centred 200 square.
    const float d = std::min(rect.Size().x, rect.Size().y);
    const UiRect square{rect.Center() - Vector2(d * 0.5f), rect.Center() + Vector2(d * 0.5f)};
    atlas.SpriteUv("soft", uv0, uv1);
    mesh.Quad(square, uv0, uv1, Color(0.0f, 0.0f, 0.0f, 0.25f * alpha));
    atlas.SpriteUv("ring", uv0, uv1);
    mesh.Quad(square, uv0, uv1, ring);
    const VirtualJoystick* stick = GetComponent<VirtualJoystick>();
    const Vector2 centre = rect.Center() + (stick ? stick->HandleOffset() : Vector2(0.0f));
    // Half the handle's width: 200 x 0.45 x 0.5 is 45 to each side.
    const float h = d * _handleSize * 0.5f;
    Color handle = _handleColor;
    handle.a *= alpha;
    atlas.SpriteUv("circle", uv0, uv1);
    mesh.Quad(UiRect{centre - Vector2(h), centre + Vector2(h)}, uv0, uv1, handle);
}

} // namespace Crashmoor
