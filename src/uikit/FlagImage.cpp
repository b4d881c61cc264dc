/*
 * Fits the largest 3:2 box into the given rectangle, lays a dark frame behind it and paints the
 * design's shapes in list order, so a later shape covers an earlier one. The shapes' unit
 * coordinates are scaled to that box on each Build. The design comes from Awake or SetCountry;
 * while there is none, Build stops after a plain grey box.
 */
#include "uikit/FlagImage.h"

#include "platform/render/Texture2D.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

void FlagImage::Describe(Fields<FlagImage>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _country);
}

void FlagImage::Awake() {
    _design = FlagDesign::Load(_country);
    _loaded = true;
}

void FlagImage::SetCountry(Country country) {
    // _loaded lets the first call load even when the country equals the default one; later calls
    // with the same country do nothing.
    if (_loaded && country == _country) return;
    _country = country;
    _design = FlagDesign::Load(country);
    _loaded = true;
}

void FlagImage::Build(UiMesh& mesh, const UiRect& rect, float alpha) {
    const float a = _color.a * alpha;
    if (a <= 0.0f) return;
    Vector2 w0, w1;
    UiAtlas::Instance().SpriteUv("white", w0, w1);
    // One point in the middle of the white sprite serves all vertices, so only the vertex colour
    // shows.
    const Vector2 uv = (w0 + w1) * 0.5f;
    // The largest 3:2 box centred in the rectangle.
    const Vector2 size = rect.Size();
    // A 90 by 40 rectangle gives min(40, 60) = 40, so the flag is 60 by 40.
    const float h = std::min(size.y, size.x / FlagDesign::ASPECT);
    const Vector2 flag(h * FlagDesign::ASPECT, h);
    const Vector2 origin = rect.Center() - flag * 0.5f;
    auto at = [&](const Vector2& p) { return origin + p * flag; };
    auto tint = [&](const Color& c) {
        return PackColor(Color(c.r * _color.r, c.g * _color.g, c.b * _color.b, c.a * a));
    };
    // A thin dark frame so light flags read over a bright arena.
    const float edge = std::max(1.0f, h * 0.05f);
    mesh.Quad(UiRect{origin - Vector2(edge), origin + flag + Vector2(edge)}, uv, uv, Color(0.05f, 0.05f, 0.08f, 0.8f * a));
    if (!_design) {
        mesh.Quad(UiRect{origin, origin + flag}, uv, uv, Color(0.6f, 0.6f, 0.62f, a));
        return;
    }
    for (const FlagDesign::Shape& s : _design->_shapes) {
        const uint32_t rgba = tint(s.color);
        if (s.kind == "rect") {
            const Vector2 p0 = at(s.a), p1 = at(s.b);
            mesh.Triangle(p0, Vector2(p1.x, p0.y), p1, uv, uv, uv, rgba);
            mesh.Triangle(p0, p1, Vector2(p0.x, p1.y), uv, uv, uv, rgba);
        } else if (s.kind == "triangle") {
            mesh.Triangle(at(s.a), at(s.b), at(s.c), uv, uv, uv, rgba);
        } else if (s.kind == "disc" || s.kind == "star") {
            const Vector2 c = at(s.a);
            // The radius is scaled by the height on both axes, so discs stay round in the 3:2 box.
            const float r = s.b.x * h;
            const bool star = s.kind == "star";
            const int points = star ? 10 : 24;
            const float turn = star ? s.b.y * DEG_TO_RAD : 0.0f;
            for (int i = 0; i < points; ++i) {
                auto rim = [&](int k) {
                    const float ang = 1.5707963f + turn + 6.2831853f * static_cast<float>(k) / static_cast<float>(points);
                    // A star's ten rim points alternate between full and 0.4 radius, which makes
                    // five tips, the first pointing up at turn 0.
                    const float rr = star && (k % 2) ? r * 0.4f : r;
                    return c + Vector2(std::cos(ang), std::sin(ang)) * rr;
                };
                mesh.Triangle(c, rim(i), rim(i + 1), uv, uv, uv, rgba);
            }
        }
    }
}

} // namespace Crashmoor
